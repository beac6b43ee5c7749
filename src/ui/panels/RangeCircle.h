#pragma once
// The selected tower's range circle: it turns slowly about its depth axis while shown. Where it
// stands and how large it is are the battle's.
#include "engine/Component.h"

namespace ok {

class RangeCircle : public Component {
public:
    static constexpr float kDegreesPerSecond = 10.0f;

    // Every frame with the real frame time.
    void Spin(float realDt);
};

}  // namespace ok
