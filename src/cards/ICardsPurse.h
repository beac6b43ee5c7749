#pragma once
// Where the currencies a card stands for go, and what a card's upgrade is paid from: the
// economy's counters and the world being played, wired once per session.
#include <cstdint>

namespace ok {

class ICardsPurse {
public:
    virtual void AddRainbowCookies(uint64_t amount) = 0;
    virtual void PayRainbowCookies(uint64_t amount) = 0;
    // False when no world is being played to receive them.
    virtual bool AddCupcakes(int32_t amount) = 0;

protected:
    ~ICardsPurse() = default;
};

}  // namespace ok
