#include "battle/Battle.h"
#include "battle/ChestGrants.h"

#include "battle/AppEntryServices.h"
#include "battle/ReviewRequestManager.h"
#include "battle/SessionServices.h"
#include "battle/AdsManager.h"
#include "battle/drone/DroneEvent.h"
#include "ui/panels/DronePanel.h"
#include "battle/BattleShop.h"
#include "battle/away/AwayReminders.h"
#include "battle/away/IdleBonusManager.h"
#include "engine/AppLifecycle.h"
#include "core/SessionValue.h"

#include <algorithm>
#include <array>

#include "ui/challenges/ChallengesPanel.h"
#include "ui/actions/ActionMoment.h"
#include "battle/actions/Actions.h"
#include "ui/actions/PanelByName.h"
#include "audio/AudioManager.h"
#include "bullets/BulletSpawner.h"
#include "ui/panels/TargetPriority.h"
#include "ui/RefundPanel.h"
#include "ui/UIManager.h"
#include "battle/tutorial/TutorialManager.h"
#include "battle/MainScene.h"
#include "battle/SceneInputData.h"
#include "battle/WorldTransitionFade.h"
#include "engine/SceneManager.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"
#include "battle/tutorial/TutorialPanel.h"
#include "ui/settings/SettingsManager.h"
#include "bullets/BulletsController.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "battle/EnemyTemplateName.h"
#include "bullets/BulletKinds.h"
#include "economy/CoinsManager.h"
#include "enemies/KillReward.h"
#include "economy/Resources.h"
#include "economy/Wallet.h"
#include "economy/RewardHelper.h"
#include "economy/rewards/RewardsManager.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyDamagePool.h"
#include "enemies/EnemyProps.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WalkablePath.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Clickable.h"
#include "platform/LocalNotifications.h"
#include "platform/RewardedAds.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldManager.h"
#include "meta/EventManager.h"
#include "meta/WorldSetup.h"
#include "migrations/AppDataMigration.h"
#include "persistence/AppVersion.h"
#include "persistence/LatestAppVersionChecker.h"
#include "persistence/GameData.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "time/timers/EventTimerStorages.h"
#include "towers/Tower.h"
#include "towers/TowerProps.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersController.h"
#include "waves/WaveCreator.h"
#include "waves/WaveDataCollection.h"
#include "waves/Waves.h"

namespace ok {
namespace {

struct PoolSize {
    EnemyType type;
    int count;
};

// Objects made up front per kind, so that a wave creates nothing while it runs.
int EnemyPoolSize(EnemyType type) {
    switch (type) {
        case EnemyType::Splitting_L2:
        case EnemyType::Splitting_L3:
        case EnemyType::Splitting_L2_MINIBOSS:
        case EnemyType::Splitting_L3_MINIBOSS:
            return 20;
        case EnemyType::Boss0Naked:
        case EnemyType::Boss0Armor:
        case EnemyType::BossAlien:
        case EnemyType::BossAlienArmored:
        case EnemyType::BossTrex:
            return 1;
        default:
            return 10;
    }
}

}  // namespace

bool& Battle::onEnterTheAppProcessed() {
    static SessionValue<bool> value{false};
    return *value;
}

bool& Battle::showAppUpdatePanel() {
    static SessionValue<bool> value{false};
    return *value;
}

std::optional<double>& Battle::lastUpdateAppPopupShown() {
    static SessionValue<std::optional<double>> value{std::nullopt};
    return *value;
}

Battle::Battle()
    : actions_(std::make_unique<Actions>(*this)),
      ads_(std::make_unique<AdsManager>(*this)),
      shop_(std::make_unique<BattleShop>(*this)) {}

Battle::~Battle() {
    if (enemiesController_ && killSubscription_ != 0) enemiesController_->OnEnemyKilled.Remove(killSubscription_);
    AppLifecycle::OnPause().Remove(pauseSubscription_);
    AppLifecycle::OnQuit().Remove(quitSubscription_);
    if (!Session::Running()) return;
    StatsManager::Get().Init(nullptr);
    if (ReviewRequestManager* reviews = ReviewRequestManager::Find()) reviews->Forget(*this);
    // The app-wide helpers must not keep the world manager that dies with this battle.
    if (worldManager_) {
        RewardsManager::Get().ForgetWorldManager(worldManager_.get());
        RewardHelper::Init(nullptr);
        CardProps::Init(nullptr);
    }
}

void Battle::OnFirstTowerPlaced() {
    if (towerSpotManager_) towerSpotManager_->UnlockTowerSpotsUpToWave(GetHighestWaveIndex() + 1, true);
}

void Battle::Start(const BattleSceneRefs& refs) {
    refs_ = refs;
    GameConfigManager::LoadConfig();
    if (GameConfigManager::GameConfig() == nullptr) {
        Log::Error("No balance document could be loaded; the battle cannot be built.");
        return;
    }
    Init();
}

void Battle::Init() {
    // 1: before any service or manager reads a document.
    InitAppVersion();

    // The services are the session's and are wired once; a battle reloads their documents.
    const bool firstBattle = !SessionServices::Started();
    SessionServices::Start();
    Enemy::updateLogic() = true;
    Enemy::updateSpeed() = 1.0f;
    PersistentDataManager& data = PersistentDataManager::Get();

    // 1: the newest published version, asked once a session.
    LatestAppVersionChecker::Get().RefreshLatestAppVersion();

    // 2: the game record. The selected world was settled before the scene's objects were made
    // (MainScene::SelectWorld), so the world read here is the one they show.
    gameData_ = std::make_unique<GameData>(data);
    const int world = WorldSetup::WorldIndex();

    // 11: the player's switches (sound, music, graphics, frame rate) and the lifetime
    // statistics, as saved. The session's first battle has just read them.
    if (!firstBattle) {
        SettingsManager::Get().Load();
        StatsManager::Get().Load();
    }
    // 12: the frame rate of the saved switch, for every battle from its set-up on.
    SettingsManager::Get().ApplyFrameRate();
    StatsManager::Get().Init(this);

    // 10: the achievements and the day's challenges, from their documents.
    AchievementManager::Get().Init();
    AchievementManager::Get().SetStorage(&data.Storage());
    AchievementManager::Get().Load();
    ChallengesManager::Get().Init();
    ChallengesManager::Get().SetStorage(&data.Storage());
    ChallengesManager::Get().Load();

    // 9: the card collection.
    CardsManager::Get().Load();

    // 13: the sound library, picking up the music where it stopped.
    if (AudioManager* audio = AudioManager::Get()) audio->Start(gameData_->LastMusicPlayTime());

    // 14-17: path, enemy pools, enemies controller, bullets.
    BuildPathAndPools();

    // 18: tower spots.
    towerSpotManager_ = std::make_unique<TowerSpotManager>();
    if (refs_.towerSpotsContainer != nullptr) towerSpotManager_->Init(*refs_.towerSpotsContainer);
    towerSpotManager_->OnTowerSpotClicked.Add([this](TowerSpot* spot) {
        if (spot != nullptr) actions_->Do(ActionKind::SelectSpot, {.spot = spot->Id});
    });

    // 19: towers, then the back references.
    towersController_ = std::make_unique<TowersController>();
    towersController_->Init(*refs_.towersParent, *enemiesController_, *bulletsController_, *towerSpotManager_);
    enemiesController_->SetTowersController(towersController_.get());
    // One seeded random source for the whole run, so a seed replays the same battle.
    towersController_->SetRandom(&Random::Shared());
    towersController_->SetFeedback(&towersFeedback_);
    bulletsController_->SetFeedback(&towersFeedback_);
    bulletsController_->SetRandom(&Random::Shared());
    bulletsController_->SetTowersController(towersController_.get());

    // 20: worlds and tower unlocks.
    worldManager_ = std::make_unique<WorldManager>(data);
    worldManager_->Load();
    towerUnlocksManager_ = std::make_unique<TowerUnlocksManager>();
    towerUnlocksManager_->Load();
    RewardHelper::Init(worldManager_.get());

    // 21: the wave rewards of this world.
    RewardsManager::Get().InitRewards(world, worldManager_.get(), towerSpotManager_->Openings(world));

    // 25: the away counters, and the once-a-day rewards' documents, read once; their owners'
    // timers live with the scene.
    idleBonus_ = std::make_unique<IdleBonusManager>(data);
    eventTimerStorages_ = std::make_unique<EventTimerStorageSet>(data.Storage());
    eventTimerStorages_->Load();

    // 26: the spawning strategy over the selected world's wave list.
    const auto& worlds = GameConfigManager::GameConfig()->balance.worlds;
    WaveDataCollection collection(worlds.at(static_cast<std::size_t>(world)).waves);
    waves_ = std::make_unique<Waves>(WaveCreator(std::move(collection)));
    waves_->SetSpawnFeedback({refs_.portal != nullptr ? refs_.portal->GetComponent<Animator>() : nullptr, this});

    // 27: the waves played while away, then the running battle, or a fresh world at wave index 0
    // with at least the starting cookies.
    ProcessIdleWaveProgression();
    InitGameProgressState();

    // 30: spots up to the highest wave reached.
    towerSpotManager_->UnlockTowerSpotsUpToWave(GetHighestWaveIndex() + 1, true);

    // 31, 33: coins and card properties. The coins manager outlives scenes; its counters start
    // afresh from this battle's balances.
    CoinsManager::Get().StartBattle();
    CardProps::Init(worldManager_.get());
    ChestGrants::PayClaimedChests(static_cast<WorldType>(world));

    clickListener.OnMissClick.Add([this] { ClickListener_OnMissClick(); });
    // 32: the recipe opens the protect panel.
    if (refs_.goalRecipe != nullptr) {
        if (auto* clickable = refs_.goalRecipe->GetComponent<Clickable>()) {
            clickable->OnClicked.Add([this](GameObject& object) {
                if (tutorial_ != nullptr && tutorial_->BlocksTowerAndRecipeTaps()) return;
                if (object.Name() == "Goal") actions_->Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("ProtectPanel").value_or(-1)});
            });
        }
    }

    // A tap on the shield around the recipe reminds how many charges are left.
    if (refs_.protectRecipe != nullptr) {
        ApplyShield();
        if (auto* clickable = refs_.protectRecipe->GetComponent<Clickable>()) {
            clickable->OnClicked.Add([this](GameObject&) { ShowProtectTheRecipe(); });
        }
    }

    // 13: the advert service (set up by the session). The retry advert, whatever its result (an
    // error included), lets the battle go on with every tower supercharged.
    ads_->Init();

    // 28: the shop's four daily offers, each asking the time server at once.
    shop_->Init(*eventTimerStorages_, *ads_);

    // 22: the reminders' channel.
    AwayReminders::InitializeChannel(LocalNotifications::Get());

    if (refs_.uiRoot != nullptr) {
        hud_.Build(*refs_.uiRoot, *this);
        eventButton_.Build(*refs_.uiRoot, *this, hud_.Corners().event);
    }
    BuildDrone();

    // The special event kept from the last run applies from the first battle on; the rating
    // prompt asks this battle for its wave.
    EventManager::Get().Initialize(AppVersion::CurrentVersion(), HttpRequest{});
    ReviewRequestManager::Get().Init(*this);
    AppEntryServices::SetUpPushNotifications();

    // The device's reports of leaving and coming back, for as long as this battle stands.
    pauseSubscription_ = AppLifecycle::OnPause().Add([this](bool paused) { OnApplicationPause(paused); });
    quitSubscription_ = AppLifecycle::OnQuit().Add([this] { OnApplicationQuit(); });

    // 35: the tutorial, for a player who has never placed a tower.
    tutorial_ = &GetGameObject().AddComponent<TutorialManager>();
    if (refs_.uiRoot != nullptr) tutorial_->tutorialPanel = &TutorialPanel::Build(*refs_.uiRoot);
    tutorial_->Init(*this);
    initialized_ = true;

    // 34: the scene's start counts as coming back into the app (once per visit).
    lastTimeResumed_ = Time::TimeSinceStart();
    enteringScene_ = true;
    OnEnterTheApp();
    enteringScene_ = false;
}

void Battle::InitAppVersion() {
    AppDataMigration::Run(PersistentDataManager::Get());
}

void Battle::OfferRefundAnnouncement() {
    if (Time::TimeSinceStart() - lastTimeResumed_ < RefundPanel::SecondsAfterResume) return;
    UIManager& ui = UIManager::Get();
    Popup* panel = ui.GetRefundPanel();
    // The refund is one preference read; the look through every popup only follows one.
    if (panel == nullptr || RefundPanel::PendingRefund() <= 0 || ui.IsPopupVisible()) return;
    panel->Show();
}

void Battle::BuildPathAndPools() {
    std::vector<Vec2> nodes;
    if (refs_.enemyPathContainer != nullptr) {
        for (const auto& child : refs_.enemyPathContainer->Children()) {
            const Vec3 p = child->GetTransform().Position();
            nodes.push_back({p.x, p.y});
        }
    }
    path_ = std::make_unique<WalkablePath>(nodes);

    enemySpawner_ = std::make_unique<EnemySpawner>();
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const auto type = static_cast<EnemyType>(i);
        const GameObject* prefab = TemplateLibrary::Get().Find(EnemyTemplateName(type));
        if (prefab == nullptr) {
            Log::Error("No enemy template for kind " + std::to_string(i));
            continue;
        }
        enemySpawner_->AddEnemyType(type, *prefab, *refs_.enemiesParent, EnemyPoolSize(type));
    }

    // The damage numbers that float up from hits.
    if (const GameObject* number = TemplateLibrary::Get().Find("DamageNumber"); number && refs_.effectsParent) {
        damagePool_ = std::make_unique<EnemyDamagePool>(*refs_.effectsParent, *number);
    }

    enemiesController_ = std::make_unique<EnemiesController>();
    enemiesController_->Init(*enemySpawner_, *path_, this);
    killSubscription_ = enemiesController_->OnEnemyKilled.Add(
        [this](Enemy* enemy, Tower* tower) { EnemiesController_OnEnemyKilled(enemy, tower); });

    bulletsController_ = std::make_unique<BulletsController>();
    bulletSpawner_ = std::make_unique<BulletSpawner>();
    for (const BulletKind& kind : kBulletKinds) {
        if (!kind.Pooled()) continue;
        const GameObject* prefab = TemplateLibrary::Get().Find(kind.templateName);
        if (prefab == nullptr) {
            Log::Error("No bullet template for " + std::string(kind.name));
            continue;
        }
        bulletSpawner_->AddBulletType(kind.type, *prefab, *refs_.bulletsParent, kind.poolSize);
    }
    bulletsController_->Init(*bulletSpawner_, *enemiesController_);
}

void Battle::FrameUpdate(float realDt) {
    if (!initialized_) return;
    if (!std::isfinite(realDt) || realDt < 0.0f) realDt = 0.0f;
    if (fade_ != nullptr) {
        fade_->Update(realDt);
        if (reloading_ && SceneManager::Get().IsLoadPending()) return;
    }

    // 1: a refund waiting to be told.
    OfferRefundAnnouncement();

    // 1: a prestige to acknowledge, once the refund has been told.
    ProcessPrestigeCompletePopup();
    // The first banner of a scene waits until the panels that greet the player are closed.
    if (waitingToShowFirstWaveBanner && !StartPanelsVisible()) {
        ShowWaveBanner();
        waitingToShowFirstWaveBanner = false;
    }

    // The advert service reports from here, on the main loop, in real time.
    RewardedAds::Get().Update(realDt);
    if (tutorial_ == nullptr || tutorial_->IsDone()) ProcessIdleBonusPopup();
    ads_->Update(realDt);
    shop_->Update();

    Enemy::updateLogic() = false;
    vhsRewind_.Update(realDt, Random::Shared());
    if (tryAgainState_.visible) RefreshTryAgain();
    reachWaveToUnlockBanner_.UpdateBanner(realDt);
    protectTheRecipeBanner_.UpdateBanner(realDt);
    tapsHandled_ = false;
    if (GamePausedByUI()) {
        towersController_->SilenceTowerSounds();
        towersController_->PauseTowerAnimations();
    } else {
        if (!IsPaused && towersController_->GetNumTowersPlaced() > 0) {
            Step(realDt);
            fastForward_.UpdateFFWD(realDt);
            if (droneEvent_ && droneEvent_->ShouldSpawnDrone()) droneEvent_->Show();
        }
        if (droneEvent_ && !IsPaused) droneEvent_->Update(realDt);
        waveBanner_.UpdateBanner(realDt);
        ActionMoment::Reach(ActionPhase::Taps);
        tapsHandled_ = !waveBanner_.IsShowing() && !reachWaveToUnlockBanner_.IsShowing() &&
                       !protectTheRecipeBanner_.IsShowing() && !UIManager::Get().ModalPanelVisible();
        if (tapsHandled_) clickListener.Handle();
    }
    // Each enemy's own frame: special behaviours (only when the battle advanced, at the game
    // speed) and its damage numbers.
    enemiesController_->UpdateEnemiesFrame(realDt);
    waveProgress_.Update(realDt);
    if (damagePool_) damagePool_->Update(realDt);
    CoinsManager::Get().Update(realDt);
    towerSpotManager_->Update(Time::TimeSinceStart());
    if (refs_.uiRoot != nullptr) hud_.Update(*this);
    RefreshFastForwardPopup();
    // While the challenges popup shows, its countdown runs and the day's reset may come.
    if (ChallengesPanel* challenges = ChallengesPanel::Find(); challenges != nullptr && challenges->IsVisible()) {
        challenges->UpdateChallengesTimer();
    }
    ProcessAppUpdatePopup();
    eventButton_.Update(*this);
    ActionMoment::Reach(ActionPhase::Panels);
    UIManager::Get().UpdateGamePanels();

    updateSpeed = FastForwardMode() ? fastForwardSpeedConstant : normalSpeedConstant;
    if (refs_.rangeCircle != nullptr && SelectedTower() == nullptr) refs_.rangeCircle->SetActive(false);

    CheckForBossIncoming();
    CheckForClearedWave();
    CheckForLoseCondition();
}

bool Battle::StartPanelsVisible() const {
    const UIManager& ui = UIManager::Get();
    for (const Popup* panel : {ui.GetIdleBonusPanel(), ui.GetLoginStreakPanel(), ui.GetChestOpening(), ui.GetPrestigeCompletePanel()}) {
        if (panel != nullptr && panel->IsVisible()) return true;
    }
    return false;
}

void Battle::ShowReachWaveToUnlock(int wave) { ShowReachWaveBanner("Complete Wave " + std::to_string(wave) + " to Unlock"); }

void Battle::ShowReachWaveBanner(std::string text) { reachWaveToUnlockBanner_.Show(std::move(text)); }

void Battle::LockedSpotTapped(const TowerSpot& spot) {
    if (tutorial_ == nullptr || tutorial_->IsDone()) ShowReachWaveToUnlock(spot.unlocksAtLevel() - 1);
}

void Battle::ShowProtectTheRecipe() {
    protectTheRecipeBanner_.Show("Recipe protected: " + std::to_string(recipeProtection_) + "/" +
                                 std::to_string(protectMaxHits));
    PlaySound("ButtonToggle", false);
}

void Battle::HideReachWaveAndProtectBanners() {
    reachWaveToUnlockBanner_.Hide();
    protectTheRecipeBanner_.Hide();
}

void Battle::AttachTransitionFade(WorldTransitionFade* fade) {
    fade_ = fade;
    if (fade_ != nullptr) fade_->FadeOut();
}

bool Battle::TransitionFadeActive() const { return fade_ != nullptr && fade_->IsCovering(); }

void Battle::ReloadScene(bool prestigeWarp) {
    if (reloading_) return;
    reloading_ = true;
    IsPaused = true;
    auto reload = [this, prestigeWarp] {
        if (prestigeWarp) SceneInputData::PrestigeWarp() = true;
        // The music goes on in the new scene where it is now.
        if (AudioManager* audio = AudioManager::Get(); audio != nullptr && gameData_) {
            gameData_->SaveMusicPlayTime(audio->CurrentMusicTime());
        }
        // The battle goes with the scene: the world counts as left from here.
        SaveAwayCounter();
        SceneManager::Get().LoadScene(MainScene::Name);
    };
    if (fade_ != nullptr) fade_->FadeIn(reload);
    else reload();
}

void Battle::AttachBannerViews(GameObject* reachWave, GameObject* protectTheRecipe) {
    reachWaveToUnlockBanner_.SetView(reachWave);
    protectTheRecipeBanner_.SetView(protectTheRecipe);
}

// A pausing popup (the lose and retry panels among them) or the rewind holds the battle still.
bool Battle::GamePausedByUI() const {
    return uiPauses_ || UIManager::Get().UIShouldPauseGame() || loseState_.visible || tryAgainState_.visible || vhsRewind_.IsPlaying() ||
           TransitionFadeActive();
}

void Battle::Step(float realDt) {
    GameDuration += realDt;
    StatsManager::Get().IncrementGlobalTimePlayed(realDt);
    const float dt = realDt * updateSpeed * developmentSpeedMultiplier;
    if (!waveBanner_.IsShowing()) waves_->Update(dt, *enemiesController_);
    Enemy::updateLogic() = true;
    Enemy::updateSpeed() = updateSpeed * developmentSpeedMultiplier;
    enemiesController_->Update(dt);
    towersController_->Update(dt, realDt, FastForwardMode());
    bulletsController_->Update(dt);
}

void Battle::BuildDrone() {
    if (refs_.effectsParent == nullptr) return;
    droneEvent_ = std::make_unique<DroneEvent>(*ads_);
    droneEvent_->SetWaves(waves_.get());
    droneEvent_->onTapped = [this] { actions_->Do(ActionKind::TapDrone); };
    droneEvent_->Build(*refs_.effectsParent, refs_.uiRoot);
}

void Battle::SetFastForwardMode(bool on) {
    fastForward_.SetFastForwardMode(on);
    updateSpeed = on ? fastForwardSpeedConstant : normalSpeedConstant;
}

int Battle::GetCurrentWave() const { return waves_ ? waves_->GetWaveNumber() + 1 : 1; }

int Battle::GetHighestWaveIndex() const {
    return worldManager_ ? worldManager_->GetHighestWaveIndex(WorldSetup::WorldIndex()) : 0;
}

void Battle::ResetEnemies() {
    if (enemiesController_) enemiesController_->ResetEnemies();
}

void Battle::PlaySound(std::string_view slot, bool highPriority) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot, highPriority);
}

Battle::BuyResult Battle::BuyTower(TowerSpot& spot, TowerType kind) {
    if (towersController_->GetNumTowersPlaced(kind) >= TowerProps::MaxNumber(kind)) return BuyResult::MaxNumberReached;
    if (spot.Locked || !spot.IsAvailable()) return BuyResult::SpotUnavailable;
    const uint64_t price = TowerProps::Price(kind);
    if (!Wallet::CanPay(Currency::Soft, price)) return BuyResult::NotEnoughCoins;
    const bool gold = CardsManager::Get().IsItemMaxed(CardCategory::Tower, static_cast<int32_t>(kind));
    Tower* tower = towersController_->CreateTower(kind, spot.GetTowerLocation(), gold, true);
    if (tower == nullptr) return BuyResult::Refused;
    Wallet::Pay(Currency::Soft, price);
    spot.SetTower(tower);
    StatsManager& stats = StatsManager::Get();
    stats.SetHighestStat(StatType::HighestTowerLevel, 1);
    stats.SetFirstTowerPlacedDate();
    return BuyResult::Built;
}

Tower* Battle::SelectedTower() const { return selectedSpot_ != nullptr ? selectedSpot_->GetTower() : nullptr; }

void Battle::ClickListener_OnMissClick() {
    selectedSpot_ = nullptr;
    if (TargetPriority* selector = TargetPriority::Get()) selector->GetGameObject().SetActive(false);
    if (refs_.rangeCircle != nullptr) refs_.rangeCircle->SetActive(false);
}

void Battle::ClickListener_TowerSpotClicked(TowerSpot* spot) {
    if (spot == nullptr) return;
    Tower* tower = spot->GetTower();
    // Only a standing tower is selected; an empty spot opens the buy panel and selects nothing.
    selectedSpot_ = tower != nullptr ? spot : nullptr;
    if (refs_.rangeCircle != nullptr) refs_.rangeCircle->SetActive(false);
    if (tower == nullptr) {
        // A spot not open yet does nothing while the tutorial guides the first steps, and
        // afterwards tells when it opens.
        if (spot->Locked) {
            LockedSpotTapped(*spot);
            return;
        }
        if (tutorial_ != nullptr) tutorial_->OnEmptyTowerSpotTapped();
        OnBuyPanelRequested.Invoke(spot);
        return;
    }
    if (tutorial_ != nullptr && tutorial_->BlocksTowerAndRecipeTaps()) return;
    OnUpgradePanelRequested.Invoke(spot);
    if (refs_.rangeCircle == nullptr) return;
    const float range = towersController_->GetTowerRange(*tower);
    const Vec3 at = tower->GetTransform().Position();
    refs_.rangeCircle->GetTransform().SetPosition({at.x, at.y, -2.0f});
    refs_.rangeCircle->GetTransform().SetLocalScale({range * 2.0f, range * 2.0f, 1.0f});
    refs_.rangeCircle->SetActive(true);
}

}  // namespace ok
