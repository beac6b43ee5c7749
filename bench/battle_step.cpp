// The cost of one simulation frame of a crowded battle built from the shipped balance: "The
// Kitchen" at wave index 120 with a steady crowd of living enemies, 20 plain towers and the
// bullets they keep in flight. Reports the median frame, the cost per living enemy and the heap
// allocations per frame once the pools are warm.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/ProcessState.h"
#include "bullets/BulletsController.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "support/AllocationCounter.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWaveIndex = 120;

constexpr std::array<EnemyType, 5> kCrowd{EnemyType::Devil, EnemyType::Tank, EnemyType::Wizard,
                                          EnemyType::Speedy, EnemyType::Hybrid};
constexpr std::array<TowerType, 3> kPlainKinds{TowerType::CookieJar, TowerType::IcingGun, TowerType::Gatling};

class StressBattle {
public:
    StressBattle() {
        char folder[] = "/tmp/ovenkeep-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr) dataFolder_ = folder;
        DataFolder::SetOverride(dataFolder_);
        ResetProcessState();
        Random::Shared().InitState(7);
        MainScene::Register();
        SceneManager::Get().LoadSceneImmediate(MainScene::Name);
        battle_ = MainScene::ActiveBattle();
        if (battle_ == nullptr) return;

        battle_->SetWave(kWaveIndex);
        // Twenty towers in two rows beside the path, in the middle of the screen.
        for (int i = 0; i < 20; ++i) {
            const Vec2 at{-2.25f + 0.5f * static_cast<float>(i % 10), i < 10 ? 0.3f : -1.7f};
            battle_->GetTowersController()->CreateTower(kPlainKinds[static_cast<std::size_t>(i) % kPlainKinds.size()], at,
                                                        false, false);
        }
    }

    ~StressBattle() {
        SceneManager::Get().Reset();
        TemplateLibrary::Get().Clear();
        DataFolder::SetOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }

    bool Ready() const { return battle_ != nullptr; }

    // Keeps the crowd at its size: enemies that died or reached the recipe are replaced.
    void TopUp(int living) {
        EnemiesController& enemies = *battle_->GetEnemiesController();
        for (int n = enemies.GetEnemiesCount(); n < living; ++n) {
            const EnemyType kind = kCrowd[static_cast<std::size_t>(next_++) % kCrowd.size()];
            enemies.SpawnEnemy(kind, 40, 4.0f, false, true);
        }
    }

    void Frame(int living) {
        TopUp(living);
        MainLoop::Tick(kFrame);
    }

    int Living() const { return battle_->GetEnemiesController()->GetEnemiesCount(); }
    std::size_t BulletsInFlight() const { return battle_->GetBulletsController()->ActiveBullets().size(); }

private:
    std::filesystem::path dataFolder_;
    Battle* battle_ = nullptr;
    int next_ = 0;
};

void BM_BattleStep(benchmark::State& state) {
    const int living = static_cast<int>(state.range(0));
    Log::SetQuiet(true);
    StressBattle battle;
    if (!battle.Ready()) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    // Warm up for two simulated minutes: pools grow to the crowd, the damage numbers reach their
    // cap, bullets fill the air, buffers reach their sizes.
    for (int i = 0; i < 7200; ++i) battle.Frame(living);

    double livingSum = 0;
    double bulletSum = 0;
    std::uint64_t frames = 0;
    const AllocationScope allocations;
    ArmAllocationTrap(std::getenv("OK_BENCH_TRAP_ALLOCATIONS") != nullptr);
    for (auto _ : state) {
        battle.Frame(living);
        livingSum += battle.Living();
        bulletSum += static_cast<double>(battle.BulletsInFlight());
        ++frames;
    }
    ArmAllocationTrap(false);
    const double allocs = static_cast<double>(allocations.Count());
    state.counters["living_enemies"] = livingSum / static_cast<double>(frames);
    state.counters["bullets_in_flight"] = bulletSum / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = allocs / static_cast<double>(frames);
    state.counters["ns_per_enemy"] = benchmark::Counter(
        static_cast<double>(frames) * (livingSum / static_cast<double>(frames)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BattleStep)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1.0);

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
