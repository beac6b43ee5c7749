#include "waves/UniformSchedule.h"

#include <algorithm>

namespace ok {

UniformSchedule::UniformSchedule(float timeFrom, float timeTo, int count)
    : time(timeFrom), cooldown(0), count(std::max(count, 0)), duration(timeTo - timeFrom) {
    if (this->count > 1) cooldown = duration / static_cast<float>(this->count - 1);
    // A group whose end lies before its start releases everyone at its start instead of
    // looping on a negative gap.
    if (!(cooldown > 0.0f)) cooldown = 0.0f;
}

int UniformSchedule::Update(float dt) {
    if (spawned >= count) return 0;
    time -= dt;
    int n = 0;
    while (time <= 0.0f && spawned < count) {
        ++spawned;
        ++n;
        time += cooldown;
    }
    return n;
}

}  // namespace ok
