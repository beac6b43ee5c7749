#pragma once
// An enemy's distance walked along the path: a float that counts every write to any enemy's
// distance on this thread. The spatial index orders its cells by how far their enemies have
// walked; the count tells it whether that order still holds, however the distance was written
// (the step, special logic, a split, a tool).
#include <cstdint>

namespace ok {

class PathDistance {
public:
    constexpr PathDistance() = default;
    PathDistance(const PathDistance& other) : value_(other.value_) { ++writes_; }
    PathDistance& operator=(const PathDistance& other) { return *this = other.value_; }
    PathDistance& operator=(float value) {
        value_ = value;
        ++writes_;
        return *this;
    }
    PathDistance& operator+=(float step) { return *this = value_ + step; }
    PathDistance& operator-=(float step) { return *this = value_ - step; }
    operator float() const { return value_; }  // NOLINT: reads as a float

    [[nodiscard]] static std::uint64_t Writes() { return writes_; }

private:
    float value_ = 0;
    inline static thread_local std::uint64_t writes_ = 0;
};

}  // namespace ok
