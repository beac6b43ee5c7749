// The lobbed shot's arc: where it flies, that it lands on its point, and that it always ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "bullets/CatapultTrajectory.h"
#include "bullets/Physics.h"

namespace ok {
namespace {

constexpr float kSpeed = CatapultTrajectory::Speed;

TEST(PhysicsTest, LaunchAngleIsTheSteeperSolutionAndReachesItsDistance) {
    for (const float d : {0.5f, 2.0f, 3.0f, 4.9f}) {
        const float angle = Physics::GetAngle(kSpeed, d, 0.0f);
        EXPECT_GE(angle, std::numbers::pi_v<float> / 4.0f) << d;
        EXPECT_NEAR(Physics::GetHeightAtDistance(0.0f, angle, d, kSpeed), 0.0f, 1e-3f) << d;
    }
    EXPECT_FLOAT_EQ(Physics::GetAngle(kSpeed, 0.0f, 0.0f), std::numbers::pi_v<float> / 2.0f);
    EXPECT_FLOAT_EQ(Physics::MaxRange(kSpeed), 5.0f);
    // Out of reach: the farthest arc, 45 degrees on level ground, never NaN.
    EXPECT_NEAR(Physics::GetAngle(kSpeed, 8.0f, 0.0f), std::numbers::pi_v<float> / 4.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(Physics::GetAngle(0.0f, 3.0f, 0.0f)));
}

struct Flight {
    int steps = 0;
    bool landed = false;
    bool finite = true;
    float lowest = 0.0f;
    float highest = 0.0f;
    Vec3 last{};
};

Flight Fly(float distance, float dt = 1.0f / 60.0f) {
    const Vec3 start{1.0f, -2.0f, -1.5f};
    CatapultTrajectory arc(start, {start.x + distance * 0.6f, start.y + distance * 0.8f}, {0.0f, 0.0f, -1.0f});
    Flight f;
    while (f.steps < 100000) {
        const CatapultTrajectory::Result r = arc.Update(dt);
        ++f.steps;
        f.finite = f.finite && std::isfinite(r.position.x) && std::isfinite(r.position.y) &&
                   std::isfinite(r.position.z) && std::isfinite(r.height);
        f.lowest = std::min(f.lowest, r.height);
        f.highest = std::max(f.highest, r.height);
        f.last = r.position;
        if (r.reachedTarget) {
            f.landed = true;
            break;
        }
    }
    return f;
}

TEST(CatapultTrajectoryTest, EveryArcLandsOnItsPointAboveTheGroundAndEnds) {
    struct Row {
        float distance;
        bool reachable;
    };
    for (const Row row : {Row{0.0f, true}, Row{1.0f, true}, Row{3.0f, true}, Row{4.99f, true}, Row{5.0f, true},
                          Row{8.0f, false}, Row{60.0f, false}}) {
        const Flight f = Fly(row.distance);
        ASSERT_TRUE(f.landed) << row.distance;
        EXPECT_TRUE(f.finite) << row.distance;
        EXPECT_GE(f.lowest, -1e-4f) << row.distance;
        EXPECT_NEAR(f.last.x, 1.0f + row.distance * 0.6f, 1e-3f) << row.distance;
        EXPECT_NEAR(f.last.y, -2.0f + row.distance * 0.8f, 1e-3f) << row.distance;
        EXPECT_FLOAT_EQ(f.last.z, -1.5f) << row.distance;  // back on the base plane
        if (row.distance > 0.0f) {
            EXPECT_GT(f.highest, 0.1f) << row.distance;
        }
        if (row.reachable && row.distance > 0.0f) {
            // The arc runs at twice battle speed over the flight time of its launch angle.
            const float angle = Physics::GetAngle(kSpeed, row.distance, 0.0f);
            const float flight = Physics::GetTotalTime(row.distance, kSpeed, angle) / 2.0f;
            EXPECT_NEAR(static_cast<float>(f.steps) / 60.0f, flight, 2.0f / 60.0f) << row.distance;
        }
    }
    // A far shot ends in the time of the farthest arc, however far it is sent.
    const float farthest = Physics::GetTotalTime(5.0f, kSpeed, std::numbers::pi_v<float> / 4.0f) / 2.0f;
    EXPECT_NEAR(static_cast<float>(Fly(60.0f).steps) / 60.0f, farthest, 2.0f / 60.0f);
}

TEST(CatapultTrajectoryTest, HeightGrowsTowardTheViewer) {
    CatapultTrajectory arc({0, 0, -1.5f}, {3, 0}, {0, 0, -1});
    const CatapultTrajectory::Result r = arc.Update(0.1f);
    EXPECT_GT(r.height, 0.0f);
    EXPECT_FLOAT_EQ(r.position.z, -1.5f - r.height);
}

TEST(CatapultTrajectoryTest, BrokenInputStillEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CatapultTrajectory badEnd({0, 0, -1.5f}, {nan, 1}, {0, 0, -1});
    EXPECT_TRUE(badEnd.Update(0.016f).reachedTarget);
    // A plane normal along the screen never meets the depth ray: the start's depth is kept.
    CatapultTrajectory sideways({0, 0, -1.5f}, {2, 0}, {0, 1, 0});
    Flight f;
    for (int i = 0; i < 10000 && !f.landed; ++i) {
        const auto r = sideways.Update(1.0f / 60.0f);
        f.landed = r.reachedTarget;
        f.finite = f.finite && std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.position.z);
    }
    EXPECT_TRUE(f.landed);
    EXPECT_TRUE(f.finite);
    CatapultTrajectory frozen({0, 0, -1.5f}, {2, 0}, {0, 0, -1});
    EXPECT_FALSE(frozen.Update(nan).reachedTarget);  // a broken step stands still ...
    EXPECT_FALSE(frozen.Update(-1.0f).reachedTarget);
}

}  // namespace
}  // namespace ok
