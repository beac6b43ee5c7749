/*
 * Rolls a shown number towards its goal: Add, Sub and Set move the goal and restart the roll from
 * the number shown now, and Step advances it.
 */
#include "economy/RollingCounter.h"

#include <algorithm>

#include "core/SaturatingMath.h"

namespace ok {

void RollingCounter::Add(uint64_t value) {
    desired_ = SaturatingAdd(desired_, value);
    initial_ = current_;
}

void RollingCounter::Sub(uint64_t value) {
    desired_ = SaturatingSub(desired_, value);
    initial_ = current_;
}

void RollingCounter::Set(uint64_t value) {
    desired_ = value;
    initial_ = current_;
}

bool RollingCounter::Step(float rate, float frameTime) {
    if (current_ == desired_) return false;
    if (initial_ < desired_) {
        const double span = static_cast<double>(desired_ - initial_);
        // A share of the whole jump, at least 1 so that small jumps finish: rate 2, 0.125 s and a
        // span of 400 give 100.
        const uint64_t step = std::max<uint64_t>(1, SaturatingToU64(static_cast<double>(rate) * frameTime * span));
        current_ = std::min(SaturatingAdd(current_, step), desired_);
    } else {
        current_ = desired_;
    }
    return true;
}

}  // namespace ok
