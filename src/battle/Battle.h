#pragma once
// The root of a battle scene: builds the simulation in its fixed order, steps it once per frame at
// the game speed, routes taps on the battlefield and moves from wave to wave.
//
// A Battle lives on the scene's "Battle" object and dies with the scene; loading "Main" again
// builds a fresh one from the saved documents inside the same game session, whose services and
// lifetime state survive.
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/BattleHud.h"
#include "battle/FastForwardManager.h"
#include "meta/IFirstTowerWatcher.h"
#include "battle/BattleSceneRefs.h"
#include "battle/BattleTowersFeedback.h"
#include "battle/ClickListener.h"
#include "battle/LoseState.h"
#include "battle/EventButton.h"
#include "battle/TimedBanner.h"
#include "battle/VhsRewind.h"
#include "battle/WaveBanner.h"
#include "battle/WaveProgress.h"
#include "config/Types.h"
#include "economy/ResourceBar.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "enemies/IEnemiesBattle.h"

namespace ok {

class Actions;
class AdsManager;
class BattleShop;
class IdleBonusManager;
class BulletSpawner;
class BulletsController;
class DroneEvent;
class Enemy;
class EnemiesController;
class EnemySpawner;
class EnemyDamagePool;
struct EventTimerStorageSet;
class GameData;
class Tower;
class TowerSpot;
class TowerSpotManager;
class TowersController;
class TowerUnlocksManager;
class TutorialManager;
class WalkablePath;
class Waves;
class WorldManager;
class WorldSelect;
class WorldTransitionFade;

class Battle final : public Component, public IEnemiesBattle, public IFirstTowerWatcher {
public:
    static constexpr float normalSpeedConstant = 1.25f;
    static constexpr float fastForwardSpeedConstant = 2.5f;
    static constexpr float SuperchargeTimeRetryAd = 60.0f;
    static constexpr float SuperchargeTimeRetryHard = 120.0f;

    // Kept across reloads, for the game session.
    static bool& onEnterTheAppProcessed();
    static bool& showAppUpdatePanel();
    // When the update prompt last showed, on the steady clock (none yet this session).
    static std::optional<double>& lastUpdateAppPopupShown();
    static constexpr double AppUpdatePanelDelay = 6.0 * 3600.0;  // seconds
    // Every frame: the update prompt, when a newer version is known and its time has come.
    void ProcessAppUpdatePopup();

    Battle();
    ~Battle() override;

    // The statistics have their first tower: the spots of the waves reached open.
    void OnFirstTowerPlaced() override;

    // Start-up: loads the balance document and runs the set-up over the scene's objects.
    void Start(const BattleSceneRefs& refs);
    // One rendered frame; realDt is the engine's frame time in seconds.
    void FrameUpdate(float realDt);

    // --- Read by other parts ---
    [[nodiscard]] int GetCurrentWave() const;
    [[nodiscard]] int GetHighestWaveIndex() const;
    [[nodiscard]] Waves* GetWaves() const { return waves_.get(); }
    [[nodiscard]] TowersController* GetTowersController() const { return towersController_.get(); }
    [[nodiscard]] TowerSpotManager* GetTowerSpotManager() const { return towerSpotManager_.get(); }
    [[nodiscard]] EnemiesController* GetEnemiesController() const { return enemiesController_.get(); }
    [[nodiscard]] BulletsController* GetBulletsController() const { return bulletsController_.get(); }
    [[nodiscard]] WorldManager* GetWorldManager() const { return worldManager_.get(); }
    [[nodiscard]] TowerUnlocksManager* GetTowerUnlocksManager() const { return towerUnlocksManager_.get(); }
    [[nodiscard]] EnemySpawner* GetEnemySpawner() const { return enemySpawner_.get(); }
    // The once-a-day rewards' saved claims, read at set-up, for the timers of the shop and the challenges.
    [[nodiscard]] EventTimerStorageSet* GetEventTimerStorages() const { return eventTimerStorages_.get(); }
    [[nodiscard]] BulletSpawner* GetBulletSpawner() const { return bulletSpawner_.get(); }
    [[nodiscard]] ClickListener& GetClickListener() { return clickListener; }
    [[nodiscard]] const WaveProgress& GetWaveProgress() const { return waveProgress_; }
    [[nodiscard]] WaveProgress& GetWaveProgress() { return waveProgress_; }
    [[nodiscard]] bool Initialized() const { return initialized_; }
    [[nodiscard]] TutorialManager* GetTutorial() const { return tutorial_; }
    // What the player can do to this battle (every panel, script and bot acts through it).
    [[nodiscard]] Actions& GetActions() const { return *actions_; }
    void ResetEnemies();

    bool IsPaused = false;
    float GameDuration = 0.0f;
    float updateSpeed = normalSpeedConstant;
    int retryWaveAttemp = 1;
    int enemiesKilledCurrentWave = 0;
    int totalEnemiesCurrentWave = 0;
    bool waitingToShowFirstWaveBanner = true;

    // Fast forward: the mode the speed follows (from the next frame's step on).
    void SetFastForwardMode(bool on);
    [[nodiscard]] bool FastForwardMode() const { return fastForward_.fastForwardMode; }
    [[nodiscard]] const FastForwardManager& GetFastForward() const { return fastForward_; }
    // The popup's status button: flips the mode, pulses the screen edge when it goes on, saves.
    void ToggleFastForwardButton();
    static constexpr float FastForwardPulseSeconds = 0.75f;

    // --- Leaving and coming back ---
    // The device's reports: the app went to the background (true) or came back (false); it closes.
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();
    // A visit: runs once per return (and when the scene starts), however often it is reported.
    void OnEnterTheApp();
    // At build time: the waves the battle would have played while away, never past the highest.
    void ProcessIdleWaveProgression();
    // Each frame once the tutorial is done: offers the away earnings 5 s after a return.
    void ProcessIdleBonusPopup();
    // The away-earnings panel's Continue: pays the shown total once, for this absence only.
    bool GrantIdleBonus();
    // Once the scene's panels stand: the away-earnings panel and the fast-forward popup learn
    // what their buttons do, and the panel the waves this build gained.
    void AttachPanels();
    // The away-earnings panel's advert button.
    bool PlayIdleBonusAdvert();
    [[nodiscard]] bool IdleBonusPending() const { return showIdleBonusPanel_; }
    [[nodiscard]] IdleBonusManager& GetIdleBonus() const { return *idleBonus_; }
    [[nodiscard]] AdsManager& GetAds() const { return *ads_; }
    // The drone over the battle (none without a battlefield to fly over).
    [[nodiscard]] DroneEvent* GetDroneEvent() const { return droneEvent_.get(); }
    // The shop's offers and what its buttons do; made at set-up.
    [[nodiscard]] BattleShop& GetShop() const { return *shop_; }
    static constexpr double IdleBonusPopupDelay = 5.0;
    static constexpr double AwayClockRetrySeconds = 30.0;
    // After an entry, "OPEN THE GAME" counts this much later.
    static constexpr float OpenTheGameDelay = 0.1f;

    // A development multiplier of the simulation speed (1 in normal play; the simulator keeps it at
    // 1 and lengthens its frames instead, so real-time parts keep their share of the battle).
    float developmentSpeedMultiplier = 1.0f;

    // --- Wave flow ---
    [[nodiscard]] bool IsWaveCleared() const;
    void CheckForClearedWave();
    void NextWave();
    void SetWave(int waveIndex);
    void ShowWaveBanner();
    void CheckForBossIncoming();
    // Ten waves ahead for hard currency, refused (false) when the counter does not cover the
    // price; the caller reloads the scene afterwards.
    bool SkipWave();
    // The skip is offered once the player has already reached the wave ten ahead.
    [[nodiscard]] bool SkipWaveOffered() const;
    static constexpr uint64_t skipWavesHardCost = 10;
    // Back to wave 1 for cupcakes, once the world is far enough.
    void PrestigeWarpToWave1();
    // Frame step 1: after a prestige's reload, the panel that tells what it earned (once no
    // other popup is in the way).
    void ProcessPrestigeCompletePopup();
    [[nodiscard]] const WaveBanner& GetWaveBanner() const { return waveBanner_; }
    // "Complete Wave {0} to Unlock", for a tap on a spot (or a ribbon) not open yet.
    void ShowReachWaveToUnlock(int wave);
    // The same banner with any text ("Reach Wave 20 to Unlock" on the map's locked prestige).
    void ShowReachWaveBanner(std::string text);
    // A spot not open yet: silent during the tutorial, else the banner with its wave.
    void LockedSpotTapped(const TowerSpot& spot);
    // The shield's reminder over the recipe, for a tap on the shield.
    void ShowProtectTheRecipe();
    void HideReachWaveAndProtectBanners();
    [[nodiscard]] const TimedBanner& GetReachWaveBanner() const { return reachWaveToUnlockBanner_; }
    [[nodiscard]] const TimedBanner& GetProtectTheRecipeBanner() const { return protectTheRecipeBanner_; }
    void AttachBannerViews(GameObject* reachWave, GameObject* protectTheRecipe);
    // The fade out of black that opens the scene (and into black before a reload).
    void AttachTransitionFade(WorldTransitionFade* fade);
    [[nodiscard]] const WorldTransitionFade* GetTransitionFade() const { return fade_; }
    // The fade into black before a reload holds the battle and its taps. The opening fade out
    // of black is only drawn: a scene is playable from its first frame, so scripted runs and
    // recorded journals keep their frame timing.
    [[nodiscard]] bool TransitionFadeActive() const;
    // Builds the battle again from the saved documents after the fade into black (a prestige, a
    // wave skip); the battle stands still meanwhile.
    // A prestige's reload tells the next scene to greet it with the prestige-complete panel.
    void ReloadScene(bool prestigeWarp = false);

    // --- Worlds ---
    // The world map's travel: the map closes; another open world becomes the one the next
    // scene opens, and the scene is built again there (the battle left is not saved: it resumes
    // from its last wave change). The world being played only closes the map.
    void TravelToWorld(int world);
    // The world-map button's badge: a key waits to be spent on a world, or a prestige is
    // possible and its confirmation has never been seen.
    [[nodiscard]] bool WorldMapBadge() const;
    // The bar's model while the world map shows another world's cookies and the keys.
    [[nodiscard]] ResourceBar& GetResourceBar() { return resourceBar_; }
    [[nodiscard]] const ResourceBar& GetResourceBar() const { return resourceBar_; }
    void AttachWorldSelect(WorldSelect* map) { worldSelect_ = map; }
    [[nodiscard]] WorldSelect* GetWorldSelect() const { return worldSelect_; }
    // Whether this frame handed its tap to the battlefield: no pausing popup, no modal panel and
    // none of the banners; the fast-forward button is usable in exactly these frames.
    [[nodiscard]] bool TapsHandled() const { return tapsHandled_; }
    void AttachWaveBannerView(GameObject* view) { waveBanner_.SetView(view); }
    void AttachVhsRewindView(GameObject* view) { vhsRewind_.SetView(view); }
    // Opens the spots of a reached wave and announces its automatic reward; true when the
    // reward popup was opened.
    bool UnlockForThisWave(int wavenum);
    void EnemiesController_OnEnemyKilled(Enemy* enemy, Tower* tower);
    void UpdateWaveProgres();

    // --- Losing and the ways back ---
    void CheckForLoseCondition();
    [[nodiscard]] const LoseState& GetLoseState() const { return loseState_; }
    [[nodiscard]] const TryAgainState& GetTryAgainState() const { return tryAgainState_; }
    // The lose panel's buttons: fall back to the checkpoint for free, or retry the wave.
    void UIEvent_LoseCheckpoint();
    void UIEvent_LoseRetry();
    // The paid-retry panel's buttons.
    void UIEvent_TryAgainHard();
    void UIEvent_TryAgainAd();
    void UIEvent_TryAgainClose();
    void NotifyAdFinishedForRetryButton();
    void SetupWaveToRetry();
    void ContinueGamePostRewind();
    [[nodiscard]] const VhsRewind& GetVhsRewind() const { return vhsRewind_; }
    static constexpr std::string_view retryPlacementId = "rewardedVideoRetry";
    Event<> OnLose;

    // Recipe protection: charges that each absorb one arriving enemy, bought for hard currency.
    static constexpr uint64_t protectRegularCost = 3;
    static constexpr int protectMaxHits = 5;
    // The price of one charge: the regular one as the running special event has it.
    [[nodiscard]] static uint64_t GetRecipeProtectionCost();
    [[nodiscard]] bool CanBuyRecipeProtection() const;
    bool BuyRecipeProtection();
    // The shield around the recipe shows exactly while a charge is left.
    [[nodiscard]] bool ShieldShown() const { return recipeProtection_ > 0; }

    // --- The running battle, saved at wave changes and rebuilt at start-up ---
    void SaveGameProgressState();
    bool LoadGameProgressState();
    void InitGameProgressState();

    // --- Buying on a spot (what the buy panel's purchase does) ---
    enum class BuyResult { Built, SpotUnavailable, MaxNumberReached, NotEnoughCoins, Refused };
    BuyResult BuyTower(TowerSpot& spot, TowerType kind);

    // --- IEnemiesBattle ---
    [[nodiscard]] int GetRecipeProtection() const override { return recipeProtection_; }
    // Sets and saves the charges of the world.
    void SetRecipeProtection(int mode) override;
    void IncreaseTotalEnemyCount() override;
    [[nodiscard]] bool UIShouldPauseGame() const override { return GamePausedByUI(); }
    void PlaySound(std::string_view slot, bool highPriority) override;
    // A charge took an enemy: the edge flashes red and the camera shakes.
    void OnRecipeProtectionAbsorbed() override;
    static constexpr float AbsorbedFlashSeconds = 0.15f;

    // Popups that pause the game (until the popup manager arrives, tests and the shell set it).
    void SetUIShouldPauseGame(bool pause) { uiPauses_ = pause; }

    // A tap on a spot: the buy panel opens for an empty one, the upgrade panel for a tower.
    Event<TowerSpot*> OnBuyPanelRequested;
    Event<TowerSpot*> OnUpgradePanelRequested;
    // A tap on the recipe: the protection shop opens.
    Event<> OnProtectPanelRequested;

    // Tap handlers.
    void ClickListener_OnMissClick();
    void ClickListener_TowerSpotClicked(TowerSpot* spot);
    TowerSpot* SelectedSpot() const { return selectedSpot_; }
    // Read through the spot, so a sold tower is never handed out.
    Tower* SelectedTower() const;

private:
    void Init();
    // Set-up step 1: the saved documents of an older app version are converted first of all.
    void InitAppVersion();
    // Frame step 1: the rainbow cookies a migration refunded are announced once the player is back.
    void OfferRefundAnnouncement();
    void BuildPathAndPools();
    void Step(float realDt);
    void RefreshTryAgain();
    void ApplyShield();
    void WireIdleBonusPanel();
    void WireFastForwardPopup();
    void RefreshFastForwardPopup();
    void SaveAwayCounter();
    void RefreshAwayClock(bool sceneStart);
    [[nodiscard]] bool GamePausedByUI() const;
    // The away-earnings, login-streak, chest and prestige-complete panels a scene may open with.
    [[nodiscard]] bool StartPanelsVisible() const;

    BattleSceneRefs refs_;
    std::unique_ptr<Actions> actions_;
    ClickListener clickListener;
    WaveProgress waveProgress_;
    WaveBanner waveBanner_;
    TimedBanner reachWaveToUnlockBanner_;
    TimedBanner protectTheRecipeBanner_;
    bool tapsHandled_ = false;
    WorldTransitionFade* fade_ = nullptr;
    bool reloading_ = false;
    ResourceBar resourceBar_;
    WorldSelect* worldSelect_ = nullptr;
    BattleHud hud_;
    EventButton eventButton_;
    BattleTowersFeedback towersFeedback_;
    VhsRewind vhsRewind_;
    LoseState loseState_;
    TryAgainState tryAgainState_;
    bool waitingForRetryAdvert_ = false;
    TutorialManager* tutorial_ = nullptr;

    std::unique_ptr<GameData> gameData_;
    std::unique_ptr<WalkablePath> path_;
    std::unique_ptr<EnemySpawner> enemySpawner_;
    std::unique_ptr<EnemyDamagePool> damagePool_;
    std::unique_ptr<EnemiesController> enemiesController_;
    std::unique_ptr<BulletSpawner> bulletSpawner_;
    std::unique_ptr<BulletsController> bulletsController_;
    std::unique_ptr<TowerSpotManager> towerSpotManager_;
    std::unique_ptr<TowersController> towersController_;
    std::unique_ptr<WorldManager> worldManager_;
    std::unique_ptr<TowerUnlocksManager> towerUnlocksManager_;
    std::unique_ptr<Waves> waves_;
    std::unique_ptr<EventTimerStorageSet> eventTimerStorages_;

    bool initialized_ = false;
    FastForwardManager fastForward_;
    std::unique_ptr<IdleBonusManager> idleBonus_;
    std::unique_ptr<AdsManager> ads_;
    std::unique_ptr<DroneEvent> droneEvent_;
    void BuildDrone();
    std::unique_ptr<BattleShop> shop_;
    // The engine clock at the last visit; the away-earnings popup waits 5 s from it.
    double lastTimeResumed_ = 0.0;
    bool showIdleBonusPanel_ = false;
    int idleWavesGained_ = 0;  // by this build, for the panel
    // Whether the time server has answered since the last return (shared with its callback).
    std::shared_ptr<bool> awayClockAnchored_;
    double lastAwayClockRefresh_ = 0.0;
    bool enteringScene_ = false;  // the scene's start counts as coming back
    int pauseSubscription_ = 0;
    int quitSubscription_ = 0;
    bool uiPauses_ = false;
    int recipeProtection_ = 0;
    int killSubscription_ = 0;
    TowerSpot* selectedSpot_ = nullptr;
};

}  // namespace ok
