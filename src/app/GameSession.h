#pragma once
// One run of the game: the end of every service and hook that outlives a battle scene.
//
// A scene reload builds a fresh Battle inside the same session; only a restart of the app (the
// scripts' "restart", a test's reset, a tool's fresh start) ends the session, and a session that
// has ended leaves nothing behind: the next one starts as a fresh process does.
//
// Each layer keeps what the session holds for it beside its own classes, in a SessionSlot (a
// service) or a SessionValue (a hook, a binding, a flag); the first use of any of them starts a
// session (core/Session.h). Held that way:
//   services   Resources, CoinsManager (economy), CardsManager (cards), StatsManager,
//              EventManager, LoginStreakManager, AchievementManager and
//              ChallengesManager (meta), LatestAppVersionChecker (persistence),
//              ReviewRequestManager (battle), SettingsManager, UIManager (ui), RewardsManager
//              (economy), AudioManager (audio): made on first use, or by Create
//   lifetime   what a reload keeps: the selected world (WorldSetup), whether the entry into the
//              app has been handled and whether the app-update panel may be offered (Battle),
//              that a prestige's reload is to be greeted and its away counter left unpaid
//              (SceneInputData), the loaded away counters (IdleBonusManager), whether the
//              services have been wired (SessionServices), the drones' random source
//              (DroneEvent), the secure clock and its server anchor (SecureTimeProvider, made by
//              the first battle)
//   battle     what the battle being played owns or binds for the helpers that reach it
//              statically: the shop's four daily offers (BattleShop over ShopOffers), the drone
//              (DroneEvent), the world manager (RewardHelper, CardProps), the card-upgrade badge,
//              the damage numbers (EnemyDamagePool), the tutorial (TutorialManager) and the
//              enemies' per-frame flags (Enemy)
//   hooks      the answers the parts give each other: tutorial start and first tower
//              (TowerSpot, TutorialManager), the forced first purchase (UiTutorial), the
//              earnings boost (KillReward), the interface's and the coins' sound players, the
//              cards' purse (CardsManager), the player's sound switches (AudioManager), the
//              chest opened from the progress bar (WaveProgress::grantChest), the login
//              calendar's chest and its presses (LoginStreakPanel::grantChest, collectHandler),
//              the goals button's word on the calendar (ChallengesPanel::loginStreakRewardWaiting),
//              the daily timers' clock maker (EventTimer::secureTimeMaker), the steam blaster's
//              aiming cone (SteamBlasterView::showCone, on in developer mode)
//
// No part waits for a system that is not built: every entry, pause and quit step, the advert
// count (AdsManager into StatsManager and the watcher achievements) and the prestige's away mark
// reach the real thing.
//
// Services of the lower layers that keep their own slot are reset by End() too: the balance tree
// (GameConfigManager), the document store (PersistentDataManager), the picture cache (Cache),
// preferences, analytics, push and local notifications, the advert service (RewardedAds), the
// world ribbons read from the balance. Engine services as well (MainLoop::ResetAll: main-thread
// queue, routines, tweens, scenes and builders, input, UI routing, camera, post effects, clock).
//
// Kept for the life of the process, never reset by a session:
//   - the data folder (DataFolder) and the deployment settings (AppSettings): where the app runs;
//   - the loaded templates and UI layouts (TemplateLibrary, UiLayouts): shipped content, read once;
//   - the shared random source (Random::Shared): seeded by whoever starts the run, so a seed
//     replays across a restart;
//   - the HTTP client, the device clock and the steady clock (HttpClient, LocalClock,
//     SteadyClock): platform seams owned by whoever installs a replacement (tests, the script
//     runner), which puts the default back;
//   - the log, the handle registries of objects and towers, the scene serial counter.
namespace ok {

class GameSession {
public:
    GameSession() = delete;

    [[nodiscard]] static bool Running();
    // Ends the running session: the scene and its battle first, then the interface and the
    // sound, then every other slot and value, then the lower layers' services above. The next
    // use of any of them starts a fresh session.
    static void End();
};

}  // namespace ok
