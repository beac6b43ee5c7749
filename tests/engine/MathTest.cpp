/*
 * Checks the wrapping helpers and the vector basics against values worked out by hand, feeding
 * them negative times, a zero length, a NaN and zero vectors.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ok {
namespace {

TEST(MathTest, RepeatAndPingPongWrapAnyTime) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // With length 2, 2.5 repeats to 2.5 - 2 = 0.5 but ping-pongs to 2 - 0.5 = 1.5. Length 0 must
    // give 0.
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f, 0.0f},  {0.5f, 2.0f, 0.5f, 0.5f},  {2.5f, 2.0f, 0.5f, 1.5f}, {3.0f, 2.0f, 1.0f, 1.0f},
        {4.0f, 2.0f, 0.0f, 0.0f},  {-0.5f, 2.0f, 1.5f, 0.5f}, {5.0f, 0.0f, 0.0f, 0.0f}, {1e9f, 2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(math::Repeat(c.t, c.length), c.repeat, 1e-4) << c.t << " " << c.length;
        EXPECT_NEAR(math::PingPong(c.t, c.length), c.pingPong, 1e-4) << c.t << " " << c.length;
    }
    EXPECT_EQ(math::Repeat(std::nanf(""), 1.0f), 0.0f);
}

TEST(MathTest, NormalisingZeroGivesZeroAndRotationTurnsCounterClockwise) {
    EXPECT_EQ(Vec2().Normalized(), Vec2());
    EXPECT_EQ(Vec3().Normalized(), Vec3());
    const Vec2 r = Vec2{1, 0}.Rotated(90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

}  // namespace
}  // namespace ok
