// Leaving the app and coming back: the away counter, the reminders, the visit, the waves played
// while away and the away-earnings panel; and the fast-forward popup over the battle.
#include <cmath>
#include <string>

#include "battle/AdsManager.h"
#include "battle/AppEntryServices.h"
#include "battle/Battle.h"
#include "battle/BattleShop.h"

#include "battle/AppEntryServices.h"
#include "battle/ScreenEdgeFlash.h"
#include "battle/actions/Actions.h"
#include "battle/away/AwayReminders.h"
#include "battle/away/IdleBonusManager.h"
#include "battle/drone/DroneEvent.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardsManager.h"
#include "cards/WorldCardType.h"
#include "core/SaturatingMath.h"
#include "economy/CoinsManager.h"
#include "economy/RewardHelper.h"
#include "engine/AppLifecycle.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "meta/LoginStreakManager.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "meta/WorldSetup.h"
#include "persistence/GameData.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/DocumentWriter.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "time/SecureTimeProvider.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "ui/UIManager.h"
#include "ui/actions/PanelByName.h"
#include "ui/panels/DronePanel.h"
#include "ui/panels/FastForwardPopup.h"
#include "ui/panels/IdleBonusPanel.h"
#include "ui/challenges/ChallengesPanel.h"
#include "time/timers/EventTimerStorages.h"
#include "waves/Waves.h"

namespace ok {
namespace {

constexpr Color kFastForwardPulse{0.078f, 0.75f, 0.937f, 1.0f};

// Now for what is stored and paid by the moment of leaving, and whether it may pay: a reward
// needs a clock the player cannot wind.
struct AwayNow {
    LocalTime now;
    bool anchored = false;
};

// The secure clock's now; it may pay only once the server has answered since the player came
// back (before that it runs on the device clock, which the player may have wound).
AwayNow ReadAwayClock(bool freshAnchor) {
    const SecureTime* clock = SecureTimeProvider::Get();
    return {SecureTimeProvider::Now(), freshAnchor && clock != nullptr && clock->HasServerTime()};
}

IdleBonusPanel* IdlePanel() { return dynamic_cast<IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel()); }
FastForwardPopup* FastForwardPanel() { return dynamic_cast<FastForwardPopup*>(UIManager::Get().GetFastForwardPopup()); }

// The away start for which the waves of a cold start were applied: a second build from the same
// absence (a crash before the next leave) adds none.
std::string WavesAppliedKey(int world) { return "IdleWavesApplied" + std::to_string(world); }

// The goals' progress since their last save, before the app may be ended.
void SaveGoals() {
    AchievementManager::Get().Save();
    ChallengesManager::Get().Save();
}

float LockboxMinutes(int world) {
    const auto type = static_cast<WorldType>(world);
    const CardsManager& cards = CardsManager::Get();
    if (cards.GetCardCount(WorldCardType(type, WorldPropertyType::Lockbox)) <= 0) return 0.0f;
    return cards.GetWorldMod(type, WorldPropertyType::Lockbox);
}

}  // namespace

// --- The device's reports ---

void Battle::OnApplicationPause(bool pauseStatus) {
    Log::Info(std::string("OnApplicationPause: ") + (pauseStatus ? "true" : "false"));
    if (!pauseStatus) {
        OnEnterTheApp();
        return;
    }
    onEnterTheAppProcessed() = false;
    SaveAwayCounter();
    AwayReminders::Send(LocalNotifications::Get(), LockboxMinutes(WorldSetup::WorldIndex()),
                        shop_->Offers().LootBoxTimeLeft().count() == 0);
    // An app in the background may be ended without another word: what it saved goes to disk now.
    SaveGoals();
    DocumentWriter::FlushAll();
}

void Battle::OnApplicationQuit() {
    SaveAwayCounter();
    SaveGoals();
    DocumentWriter::FlushAll();
}

void Battle::SaveAwayCounter() {
    if (!idleBonus_) return;
    // An away-earnings panel still waiting for its Continue keeps its absence: the player gets it
    // (and the time since) when they come back.
    if (const IdleBonusPanel* panel = IdlePanel(); panel != nullptr && panel->IsOpen()) return;
    idleBonus_->SaveCounter(WorldSetup::WorldIndex(), ReadAwayClock(false).now);
}

void Battle::OnEnterTheApp() {
    LocalNotifications& scheduler = LocalNotifications::Get();
    if (scheduler.IsInitialized()) scheduler.CancelAll();
    if (onEnterTheAppProcessed()) return;
    Log::Info("Processing OnEnterTheApp()");
    // A stay in the background under a second (a system dialog) or an advert is not a visit.
    const double away = AppLifecycle::LastBackgroundSeconds();
    const bool briefPause = away > 0.0 && away < 1.0;
    if (!ads_->AdShowingInProgress() && !briefPause && gameData_) gameData_->IncreaseAppEnterCount();
    onEnterTheAppProcessed() = true;
    lastTimeResumed_ = Time::TimeSinceStart();
    RefreshAwayClock(enteringScene_);
    // The login streak: the day moves on in this entry's answer from the time server.
    LoginStreakManager::Get().ProcessLogin(*awayClockAnchored_);
    // The day's challenges may start afresh; then this visit counts, a moment later.
    if (ChallengesPanel* challenges = ChallengesPanel::Find()) challenges->UpdateChallengesTimer();
    if (IsAttached()) {
        Routines::Get().Delay(OpenTheGameDelay, [] { ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::OpenTheGame); },
                              {.owner = &GetGameObject()});
    }
    showIdleBonusPanel_ = true;
    if (droneEvent_) droneEvent_->RefreshNextSpawnTime();
    // The newest special event, and the update prompt may be offered again.
    AppEntryServices::OnEnterTheApp();
}

void Battle::RefreshAwayClock(bool sceneStart) {
    lastAwayClockRefresh_ = Time::TimeSinceStart();
    awayClockAnchored_ = std::make_shared<bool>(false);
    SecureTime* clock = SecureTimeProvider::Get();
    if (clock == nullptr) return;
    // A scene's start follows the session's own request (or one in flight, which is shared): the
    // server is not asked twice for one start.
    if (sceneStart && !clock->IsRefreshing() && clock->HasServerTime()) {
        *awayClockAnchored_ = true;
        return;
    }
    clock->Refresh([answer = std::weak_ptr<bool>(awayClockAnchored_)](bool refreshed) {
        if (const auto anchored = answer.lock()) *anchored = refreshed;
    });
}

// --- Away waves and away cookies ---

void Battle::ProcessIdleWaveProgression() {
    idleWavesGained_ = 0;
    const int world = WorldSetup::WorldIndex();
    const IdleBonusDataV2::World* entry = idleBonus_->FindWorldData(world);
    if (entry == nullptr) return;
    const int n = idleBonus_->GetWavesProgressed(ReadAwayClock(false).now, world);
    if (n <= 0) return;
    Preferences& prefs = Preferences::Get();
    if (prefs.GetInt(WavesAppliedKey(world), 0) == entry->idle_start_timestamp) return;
    PersistentDataManager& data = PersistentDataManager::Get();
    auto record = data.LoadGameProgress(world);
    if (!record) return;
    const int target = std::min(SaturatingAddInt(record->wave, n), record->highestWave);
    // Marked before the battle moves on: a crash between the two loses these waves rather than
    // adding them twice.
    prefs.SetInt(WavesAppliedKey(world), entry->idle_start_timestamp);
    prefs.Save();
    if (record->wave >= target) return;
    idleWavesGained_ = target - record->wave;
    Log::Info("Waves played while away: " + std::to_string(target - record->wave));
    record->wave = target;
    data.SaveGameProgress(world, *record);
}

void Battle::ProcessIdleBonusPopup() {
    if (!showIdleBonusPanel_ || Time::TimeSinceStart() - lastTimeResumed_ < IdleBonusPopupDelay) return;
    IdleBonusPanel* panel = IdlePanel();
    UIManager& ui = UIManager::Get();
    if (ui.IsPopupVisible()) {
        if (panel != nullptr && panel->IsVisible()) showIdleBonusPanel_ = false;
        return;
    }
    const AwayNow clock = ReadAwayClock(awayClockAnchored_ != nullptr && *awayClockAnchored_);
    // Without a clock the player cannot wind there is no reward yet; the offer waits for one,
    // asking the server again now and then.
    if (!clock.anchored) {
        if (Time::TimeSinceStart() - lastAwayClockRefresh_ >= AwayClockRetrySeconds) RefreshAwayClock(false);
        return;
    }
    const int world = WorldSetup::WorldIndex();
    const uint64_t bonus = idleBonus_->GetBonus(clock.now, world, waves_->GetWaveNumber());
    const uint64_t amount =
        SaturatingToU64(static_cast<double>(static_cast<float>(bonus) * RewardHelper::GetRewardMultiplier()));
    if (amount == 0 || towersController_->GetNumTowersPlaced() == 0 || panel == nullptr) {
        showIdleBonusPanel_ = false;
        return;
    }
    panel->SetBaseReward(amount);
    panel->SetAdWatched(false);
    panel->Show();
    // A refused show (a panel still moving) tries again next frame.
    if (panel->IsVisible()) showIdleBonusPanel_ = false;
}

bool Battle::GrantIdleBonus() {
    IdleBonusPanel* panel = IdlePanel();
    if (panel == nullptr || !panel->IsOpen() || UIManager::Get().IsPopupAnimating()) return false;
    const uint64_t amount = panel->TotalReward();
    const int world = WorldSetup::WorldIndex();
    PersistentDataManager& data = PersistentDataManager::Get();
    // This absence is paid: the counter moves on before the cookies are written, so a crash
    // between the two loses the grant rather than paying it twice.
    idleBonus_->SaveCounter(world, ReadAwayClock(false).now);
    // Onto the saved cookies, not the live balance: refunds of towers sold since the last save
    // are not made permanent by it.
    data.SaveSoft(world, SaturatingAdd(data.LoadSoft(world), amount));
    Vec2 from{};
    if (auto* rect = panel->GetGameObject().GetComponent<RectTransform>()) from = rect->position;
    CoinsManager::Get().AddSoftCoins(from, amount, 2.0f, 4.0f);
    Log::Info("Idle bonus rewarded: " + std::to_string(amount));
    PlaySound("PurchaseSound", false);
    panel->Hide(true);
    // The waves belong to the build that gained them; a later return shows none.
    idleWavesGained_ = 0;
    panel->SetWaveProgress(0);
    return true;
}

bool Battle::PlayIdleBonusAdvert() {
    const IdleBonusPanel* panel = IdlePanel();
    if (panel == nullptr || !panel->IsOpen() || panel->AdWatched() || UIManager::Get().IsPopupAnimating()) return false;
    return ads_->ShowRewardedVideo(AdsManager::idleBonusPlacementId);
}

void Battle::AttachPanels() {
    WireIdleBonusPanel();
    WireFastForwardPopup();
    if (auto* panel = dynamic_cast<DronePanel*>(UIManager::Get().GetDronePanel()); panel != nullptr && droneEvent_) {
        droneEvent_->AttachPanel(panel);
        panel->onCollect = [this] { actions_->Do(ActionKind::CollectDroneChest); };
    }
    // The challenges' timer over its document; the scene's entry asked before the popup stood.
    if (ChallengesPanel* challenges = ChallengesPanel::Find(); challenges != nullptr && eventTimerStorages_) {
        challenges->Init(eventTimerStorages_->challenges);
        challenges->UpdateChallengesTimer();
    }
    shop_->AttachPanel();
}

void Battle::WireIdleBonusPanel() {
    IdleBonusPanel* panel = IdlePanel();
    if (panel == nullptr) return;
    panel->SetWaveProgress(idleWavesGained_);
    panel->continueCallback = [this] { actions_->Do(ActionKind::ClaimIdleBonus); };
    panel->playAdCallback = [this] { actions_->Do(ActionKind::WatchIdleBonusAdvert); };
}

// --- Fast forward ---

void Battle::ToggleFastForwardButton() {
    PlaySound("ButtonToggle", false);
    SetFastForwardMode(!FastForwardMode());
    if (FastForwardMode()) {
        if (Scene* scene = IsAttached() ? GetGameObject().GetScene() : nullptr) {
            if (auto* flash = scene->FindComponent<ScreenEdgeFlash>(true)) flash->Flash(kFastForwardPulse, FastForwardPulseSeconds);
        }
        PlaySound("FastForwardOn", true);
    }
    if (FastForwardPopup* popup = FastForwardPanel()) popup->SetStatusText(FastForwardMode());
    PersistentDataManager::Get().SaveFastForward(fastForward_.GetFastForwardTime(), FastForwardMode());
}

void Battle::WireFastForwardPopup() {
    FastForwardPopup* popup = FastForwardPanel();
    if (popup == nullptr) return;
    popup->SetStatusButtonCallback([this] {
        actions_->Do(ActionKind::SwitchFastForward, {.value = FastForwardMode() ? 0 : 1});
    });
    popup->SetSkipWaveButtonCallback([this] { actions_->Do(ActionKind::SkipWave); });
    popup->hideRangeCircle = [this] { ClickListener_OnMissClick(); };
    // A tap beside the popup closes it and goes on to the spot under the pointer.
    popup->OnClickedOutside.Add([this] {
        GameObject* hit = clickListener.GetClickable();
        const TowerSpot* spot = hit != nullptr ? hit->GetComponent<TowerSpot>() : nullptr;
        actions_->Do(ActionKind::ClosePanel, {.value = PanelIndexNamed("FastForwardPopup").value_or(-1)});
        if (spot != nullptr) actions_->Do(ActionKind::SelectSpot, {.spot = spot->Id});
    });
}

void Battle::RefreshFastForwardPopup() {
    FastForwardPopup* popup = FastForwardPanel();
    if (popup == nullptr || !popup->IsVisible()) return;
    popup->RecenterTimeLeftText();
    popup->SetStatusText(FastForwardMode());
    popup->SetSkipWaveButton(SkipWaveOffered());
}

}  // namespace ok
