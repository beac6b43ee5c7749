// The same battle played at 60 and at 30 frames a second, with and without fast forward, ends
// the same way: the same waves cleared, the same wall, and kills within a few percent. Only the
// random draws may differ (criticals, spawn offsets, targets drawn in another order), since a
// longer step asks for them in another order; a tower that fired or an enemy that walked by the
// length of a step would show as a steady gap instead.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/LoseState.h"
#include "enemies/EnemiesController.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "meta/WorldSetup.h"
#include "support/TempDataFolder.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersController.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

struct Pace {
    const char* name;
    int framesPerSecond;
    bool fastForward;
};

constexpr Pace kPaces[] = {
    {"60 fps", 60, false},
    {"30 fps", 30, false},
    {"60 fps, fast forward", 60, true},
    {"30 fps, fast forward", 30, true},
};

struct Outcome {
    int wave = 0;         // one-based wave the battle stood at when it ended
    bool lost = false;    // a boss broke through
    int kills = 0;        // enemies the towers killed
    int absorbed = 0;     // enemies the recipe's protection stopped
};

struct Defence {
    const char* name;
    std::vector<TowerType> kinds;  // on spots 0, 1, ... in this order
    int level;
    int lastWave;  // played until this wave is cleared or the battle is lost
};

class StepIndependenceTest : public BattleFixture {
protected:
    // One battle of the Kitchen from a fresh data folder and seed: the defence stands from the
    // start, the recipe absorbs whatever walks through (so a weak defence goes on playing), and
    // only a boss can end it.
    Outcome Play(const Defence& defence, const Pace& pace, unsigned seed) {
        TempDataFolder folder;
        ResetGameStatics();
        Random::Shared().InitState(seed);
        WorldSetup::SetWorld(WorldType::World1);
        Battle& b = LoadBattle();
        // Reward popups would hold the battle for a player's tap.
        for (int wave = 1; wave <= defence.lastWave + 1; ++wave) UIManager::Get().NotifyRewardPopupConfirmation(0, wave);
        b.SetRecipeProtection(1'000'000);
        int spot = 0;
        for (TowerType kind : defence.kinds) {
            TowerSpot* at = b.GetTowerSpotManager()->GetTowerSpotById(spot++);
            Tower* tower = b.GetTowersController()->CreateTower(kind, at->GetTowerLocation(), false, false);
            tower->Level = defence.level;
            at->SetTower(tower);
        }
        b.SetFastForwardMode(pace.fastForward);

        Outcome out;
        const int hook = b.GetEnemiesController()->OnEnemyKilled.Add([&out](Enemy*, Tower* by) {
            if (by != nullptr) {
                ++out.kills;
            } else {
                ++out.absorbed;
            }
        });
        const float frame = 1.0f / static_cast<float>(pace.framesPerSecond);
        // Far more frames than the waves need, so a stuck battle ends the test instead of hanging it.
        for (long i = 0; i < 200'000L * pace.framesPerSecond / 60 && b.GetCurrentWave() <= defence.lastWave &&
                         !b.GetLoseState().visible;
             ++i) {
            MainLoop::Tick(frame);
        }
        b.GetEnemiesController()->OnEnemyKilled.Remove(hook);
        out.wave = b.GetCurrentWave();
        out.lost = b.GetLoseState().visible;
        return out;
    }
};

TEST_F(StepIndependenceTest, WavesClearedAndKillsDoNotDependOnTheFrameRateOrFastForward) {
    const Defence defences[] = {
        // Too weak for the first waves: a third walks through, so every shot missing shows in the
        // kills; the first boss ends it at wave 10.
        {"a lone cookie jar", {TowerType::CookieJar}, 4, 14},
        // Every kind at once: nobody walks through until the boss of wave 19 does.
        {"one of every kind",
         {TowerType::CookieJar, TowerType::Catapult, TowerType::RollingPinLauncher, TowerType::Mixer,
          TowerType::IcingGun, TowerType::SteamBlaster, TowerType::Scale, TowerType::Toaster,
          TowerType::DonutLauncher, TowerType::Cake, TowerType::Gatling, TowerType::Maple},
         1, 22},
    };
    // Kills may differ by this share between paces: the random draws, nothing else.
    constexpr double kTolerance = 0.04;
    for (const Defence& defence : defences) {
        for (const unsigned seed : {1u, 2u}) {
            const Outcome reference = Play(defence, kPaces[0], seed);
            ASSERT_GT(reference.kills, 20) << defence.name;
            for (const Pace& pace : kPaces) {
                SCOPED_TRACE(std::string(defence.name) + ", seed " + std::to_string(seed) + ", " + pace.name);
                const Outcome o = Play(defence, pace, seed);
                EXPECT_EQ(o.wave, reference.wave);
                EXPECT_EQ(o.lost, reference.lost);
                const int total = o.kills + o.absorbed;
                EXPECT_EQ(total, reference.kills + reference.absorbed) << "the same enemies came";
                EXPECT_LE(std::abs(o.kills - reference.kills), std::ceil(kTolerance * reference.kills))
                    << o.kills << " kills against " << reference.kills << " at 60 fps";
            }
        }
    }
}

}  // namespace
}  // namespace ok::test
