#pragma once
// One run of the game: the owner of every service and hook that outlives a battle scene.
//
// A scene reload builds a fresh Battle inside the same session; only a restart of the app (the
// scripts' "restart", a test's reset, a tool's fresh start) ends the session, and a session that
// has ended leaves nothing behind: the next one starts as a fresh process does.
//
// Held here, fresh by construction (the X::Get() accessors and the hook accessors of the game's
// classes hand out these members; they are defined beside their classes and in GameSession.cpp):
//   services   Resources, CoinsManager, CardsManager, StatsManager, SettingsManager,
//              RewardsManager, UIManager, AudioManager (made on first use, or by Create)
//   lifetime   what a reload keeps: the selected world (WorldSetup), whether the entry into the
//              app has been handled and whether the app-update panel may be offered (Battle)
//   battle     what the battle being played binds for the helpers that reach it statically:
//              the world manager (RewardHelper, CardProps), the card-upgrade badge, the damage
//              numbers (EnemyDamagePool), the tutorial (TutorialManager) and the enemies'
//              per-frame flags (Enemy)
//   hooks      the answers the parts give each other: tutorial start and first tower
//              (TowerSpot, TutorialManager), the forced first purchase (UiTutorial), the
//              earnings boost (KillReward), the interface's and the coins' sound players
//   seams      what waits for systems not built yet, each with the default it gives
//
// Services of the lower layers keep their own slot (they are built and tested without the game)
// and are reset by End(): the balance tree (GameConfigManager), the document store
// (PersistentDataManager), the picture cache (Cache), preferences, analytics, push and local
// notifications, the advert service (RewardedAds), the world ribbons read from the balance.
//
// Engine services are reset by End() too (MainLoop::ResetAll: main-thread queue, routines,
// tweens, scenes and builders, input, UI routing, camera, post effects, clock).
//
// Kept for the life of the process, never reset by a session:
//   - the data folder (DataFolder) and the deployment settings (AppSettings): where the app runs;
//   - the loaded templates and UI layouts (TemplateLibrary, UiLayouts): shipped content, read once;
//   - the shared random source (Random::Shared): seeded by whoever starts the run, so a seed
//     replays across a restart;
//   - the HTTP client and the device clock (HttpClient, LocalClock): platform seams owned by
//     whoever installs a replacement (tests, the script runner), which puts the default back;
//   - the log, the handle registries of objects and towers, the scene serial counter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "config/Types.h"

namespace ok {

class AudioManager;
class CardsManager;
class CoinsManager;
class EnemyDamagePool;
class Resources;
class RewardsManager;
class SettingsManager;
class StatsManager;
class TutorialManager;
class UIManager;
class WorldManager;

class GameSession {
public:
    struct Services {
        std::unique_ptr<Resources> resources;
        std::unique_ptr<CoinsManager> coins;
        std::unique_ptr<CardsManager> cards;
        std::unique_ptr<StatsManager> stats;
        std::unique_ptr<SettingsManager> settings;
        std::unique_ptr<RewardsManager> rewards;
        std::unique_ptr<UIManager> ui;
        std::unique_ptr<AudioManager> audio;
    };

    // Kept across scene reloads.
    struct Lifetime {
        WorldType world = WorldType::World1;
        bool onEnterTheAppProcessed = false;
        bool showAppUpdatePanel = false;
    };

    // Bound by the battle being played; a new battle binds its own.
    struct BattleBindings {
        const WorldManager* rewardWorldManager = nullptr;
        WorldManager* cardsWorldManager = nullptr;
        bool cardUpgradeReady = false;
        EnemyDamagePool* damagePool = nullptr;
        TutorialManager* tutorial = nullptr;
        // Whether the simulation advanced in this frame, and the factor from real frame time
        // to special-logic time.
        bool enemyUpdateLogic = true;
        float enemyUpdateSpeed = 1.0f;
    };

    struct Hooks {
        // Unset answers: not in the tutorial's first step; a first tower has been placed.
        bool (*isTutorialStart)() = nullptr;
        bool (*hasPlacedFirstTower)() = nullptr;
        bool (*firstTowerPlaced)() = nullptr;
        // Unset: no tutorial running.
        std::function<bool()> isForcingFirstBuy;
        std::function<void()> onForcedBuyDone;
        // Unset: rewards unchanged.
        float (*earningsBoost)(float reward) = nullptr;
        // Unset: silent.
        std::function<void(std::string_view slot)> uiSoundPlayer;
    };

    struct Seams {
        // Opens a chest claimed from the progress bar. Unset: the claim is recorded and logged.
        bool (*grantChest)(ChestType chest, WorldType world) = nullptr;
        // Whether the rating prompt takes the moment of a new wave. Unset: never.
        bool (*reviewRequestedNow)() = nullptr;
        // The steam blaster's cone indicator; on in developer mode.
        bool showSteamCone = false;
    };

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The running session; the first use in a process (or after End) starts one.
    static GameSession& Current();
    [[nodiscard]] static bool Running();
    // Ends the running session: the scene and its battle first, then every service, hook and
    // engine service above. The next Current() is a fresh session.
    static void End();

    // The wiring between services, done once per session by its first battle (the data folder
    // is chosen by then): the documents' storages, the sound players, the tutorial's questions
    // to the statistics, the advert service.
    void StartServices();
    [[nodiscard]] bool ServicesStarted() const { return servicesStarted_; }

    Services services;
    Lifetime lifetime;
    BattleBindings battle;
    Hooks hooks;
    Seams seams;

private:
    GameSession();
    ~GameSession();
    void ResetServices();
    bool servicesStarted_ = false;
};

}  // namespace ok
