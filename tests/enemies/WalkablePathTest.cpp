/*
 * Checks how a WalkablePath turns a walked distance into a point on its line, and what it gives
 * back outside that line or when nodes coincide, stand alone or are absent. Each test builds its
 * own paths, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/WalkablePath.h"

namespace ok {
namespace {

TEST(WalkablePath, PointsAlongTheLine) {
    const std::vector<Vec2> nodes{{0, 0}, {3, 0}, {3, 4}};
    const WalkablePath path(nodes);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    EXPECT_EQ(path.GetStartPoint(), Vec2(0, 0));
    struct Case {
        float distance;
        Vec2 expected;
    };
    // Distance 5 uses up the 3 units of the first leg and goes 2 up the second, hence (3, 2).
    const Case cases[] = {
        {0.0f, {0, 0}},   {1.5f, {1.5f, 0}}, {3.0f, {3, 0}},  // a segment's end stays on it
        {5.0f, {3, 2}},   {7.0f, {3, 4}},    {7.5f, {0, 0}},  // past the end: the origin
        {-1.0f, {-1, 0}},                                     // before the start: backwards
        {NAN, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 p = path.GetCoordinates(c.distance);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.distance;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.distance;
    }
}

TEST(WalkablePath, DegenerateNodesNeverGiveNaN) {
    // The doubled node makes a segment of length zero, which has no direction to divide out; only
    // the 3 units to (4, 1) count.
    const std::vector<Vec2> doubled{{1, 1}, {1, 1}, {4, 1}};
    const WalkablePath path(doubled);
    EXPECT_FLOAT_EQ(path.Length(), 3.0f);
    for (float d : {-1.0f, 0.0f, 0.5f, 1.0f, 3.0f}) {
        const Vec2 p = path.GetCoordinates(d);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << d;
    }
    const std::vector<Vec2> single{{2, 5}};
    const WalkablePath point(single);
    EXPECT_TRUE(point.Empty());
    EXPECT_FLOAT_EQ(point.Length(), 0.0f);
    EXPECT_EQ(point.GetStartPoint(), Vec2(2, 5));
    EXPECT_EQ(WalkablePath().GetCoordinates(1.0f), Vec2(0, 0));
}

}  // namespace
}  // namespace ok
