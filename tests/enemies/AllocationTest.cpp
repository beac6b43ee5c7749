// A warm battle step allocates nothing: the frame budget of a phone has no room for the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "enemies/EnemyDamagePool.h"
#include "enemies/EnemiesFixture.h"
#include "engine/Text.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replaced pair below uses malloc/free; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every allocation of this test program; the count only matters inside the window below.
// The sanitizer owns the allocation operators; under it the count is not taken.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace ok {
namespace {

class Allocation : public test::EnemiesFixture {};

TEST_F(Allocation, AWarmStepWithTargetingAndHitsAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    std::vector<Vec2> winding{{-2.5f, -4.5f}, {2.5f, -3.0f}, {-2.5f, -1.0f}, {2.5f, 1.0f}, {-2.5f, 3.0f}, {2.5f, 4.5f}};
    WalkablePath longPath(winding);
    ctrl.Init(spawner, longPath, &battle);
    battle.recordSounds = false;
    GameObject numbers{"Numbers"};
    GameObject numberPrefab{"DamageNumber"};
    numberPrefab.AddComponent<Text>();
    EnemyDamagePool pool(numbers, numberPrefab);

    for (int i = 0; i < 300; ++i) {
        Enemy* e = ctrl.SpawnEnemy(i % 3 == 0 ? EnemyType::Tank : EnemyType::Devil, 1, 1e6f, false, true);
        e->distance = longPath.Length() * 0.5f * static_cast<float>(i) / 300.0f;
    }
    std::vector<Vec2> towers;
    for (int i = 0; i < 20; ++i) towers.push_back({-2.0f + static_cast<float>(i % 5), -4.0f + 2.5f * static_cast<float>(i / 5)});
    std::vector<Enemy*> hit;
    hit.reserve(1024);
    auto frame = [&] {
        ctrl.Update(1.0f / 60.0f * 1.25f);
        ctrl.UpdateEnemiesFrame(1.0f / 60.0f);
        for (std::size_t t = 0; t < towers.size(); ++t) {
            const auto mode = static_cast<TowerTargetMode>(t % 5);
            const TowerType kind = t % 7 == 0 ? TowerType::IcingGun : TowerType::CookieJar;
            if (Enemy* target = ctrl.GetEnemy(towers[t], 1.8f, mode, kind)) ctrl.Damage(*target, 1.0f, nullptr);
            hit.clear();
            if (t % 5 == 0) ctrl.DamageEnemiesInRadius(towers[t], 1.0f, 1.0f, nullptr, true, -1, &hit);
            if (t % 5 == 1) ctrl.DamageEnemiesInCone(towers[t], 1.5f, 60.0f, {0, 1}, 1.0f, nullptr);
            if (t % 5 == 2) (void)ctrl.GetEnemiesInRadius(towers[t], 1.2f);
        }
        pool.Update(1.0f / 60.0f);
        (void)ctrl.GetEnemiesCount();
    };
    for (int i = 0; i < 120; ++i) frame();
    const long before = g_allocations.load();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(ctrl.GetEnemiesCount(), 300);
    EXPECT_GT(battle.soundCount, 0);
}

}  // namespace
}  // namespace ok
