#pragma once
// A shown amount that rolls towards the amount it should show. Counting up takes about
// 1 / rate seconds whatever the size of the jump; counting down is immediate.
#include <cstdint>

namespace ok {

class RollingCounter {
public:
    uint64_t Desired() const { return desired_; }
    uint64_t Initial() const { return initial_; }
    uint64_t Current() const { return current_; }

    // All three numbers at value: nothing left to roll.
    void Start(uint64_t value) { desired_ = initial_ = current_ = value; }
    void Add(uint64_t value);
    void Sub(uint64_t value);
    void Set(uint64_t value);

    // One frame of rolling; true when the shown value changed.
    bool Step(float rate, float frameTime);

private:
    uint64_t desired_ = 0;
    uint64_t initial_ = 0;
    uint64_t current_ = 0;
};

}  // namespace ok
