#pragma once
// What an enemy can do to the towers: the first boss's stomp stuns those around it.
#include "engine/Math.h"

namespace ok {

class ITowerStunner {
public:
    virtual void StunTowersInRange(Vec2 position, float range, float duration) = 0;

protected:
    ~ITowerStunner() = default;
};

}  // namespace ok
