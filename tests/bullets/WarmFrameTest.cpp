// A crowded battle step (300 walking enemies, 20 towers and their bullets) allocates nothing once
// its pools are warm, and stays far below a frame's budget.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bullets/AllocationCounter.h"
#include "towers/TowersTestWorld.h"

namespace ok::test {
namespace {

class WarmFrameTest : public TowersTestWorld {};

TEST_F(WarmFrameTest, CrowdedStepAllocatesNothingOnceWarm) {
    for (auto& e : config->balance.enemies) {
        e.speed = 0.05f;
        e.health = 1e9f;  // nobody dies: the crowd stays the same size
    }
    for (auto& t : config->balance.towers) {
        t.reload = 0.2f;
        t.range = 2.5f;
        t.bullet_speed = 6.0f;
        t.hit_limit = 2;
    }
    enemyPoolSize = 300;
    bulletPoolSize = 40;
    Build(true, {-2.5f, -4.5f}, {2.5f, 4.5f});
    for (int i = 0; i < 300; ++i) {
        Enemy* e = EnemyAt(0.03f * static_cast<float>(i));
        e->randomPositionOffset = {0.2f * static_cast<float>(i % 5) - 0.4f, 0.0f};
    }
    const TowerType kinds[] = {TowerType::CookieJar, TowerType::IcingGun, TowerType::Gatling};
    for (int i = 0; i < 20; ++i) {
        const float t = static_cast<float>(i) / 19.0f;
        const float side = i % 2 == 0 ? 0.8f : -0.8f;
        towers->CreateTower(kinds[i % 3], {-2.5f + 5.0f * t + side, -4.5f + 9.0f * t - side}, false, false);
    }
    // The recorder keeps sound names as strings; the battle's sounds are slots.
    towers->SetFeedback(nullptr);
    bullets->SetFeedback(nullptr);
    const float realDt = 1.0f / 60.0f;
    for (int frame = 0; frame < 600; ++frame) Step(realDt * 1.25f, realDt);
    ASSERT_GT(bullets->ActiveBullets().size(), 10u);

    if (std::getenv("OK_TRACE_ALLOCATIONS") != nullptr) TraceAllocations(3);
    const long before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 300;
    for (int frame = 0; frame < kFrames; ++frame) Step(realDt * 1.25f, realDt);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (AllocationCountingAvailable()) {
        EXPECT_EQ(AllocationCount() - before, 0);
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count() / kFrames;
    std::printf("warm step: %.4f ms per frame, %zu bullets in flight\n", ms, bullets->ActiveBullets().size());
    EXPECT_LT(ms, 50.0);  // catches a blow-up even under the sanitizers; the printed figure is what counts
}

}  // namespace
}  // namespace ok::test
