// The rolling pin's sway noise stays in [0, 1] and has no jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "bullets/Bullet.h"

namespace ok {
namespace {

TEST(BulletNoiseTest, NoiseIsContinuousAndInRange) {
    float previous = Bullet::Noise(-50.0f);
    for (float x = -50.0f; x < 50.0f; x += 0.001f) {
        const float n = Bullet::Noise(x);
        ASSERT_GE(n, 0.0f) << x;
        ASSERT_LE(n, 1.0f) << x;
        ASSERT_LT(std::fabs(n - previous), 0.01f) << x;  // at most 1.5 per unit
        previous = n;
    }
    EXPECT_EQ(Bullet::Noise(std::nanf("")), 0.5f);
}

}  // namespace
}  // namespace ok
