/*
 * Runs the battle's drone from spawn gap to payout. The battle asks whether one is due and calls
 * Show; from then on Update counts its untouched time until either Tap starts the crash or Hide
 * sends it off. A crash reports back twice: touching the ground decides the payout, and the end of
 * the crash stops the sound, draws the next gap and counts the catch. A special landing pays
 * nothing at once but leaves a pending flag, which holds back new drones until the advert ends or
 * the panel closes. Gaps and payouts draw from one shared random sequence, so the order of draws
 * matters.
 */
#include "battle/drone/DroneEvent.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "battle/AdsManager.h"
#include "battle/ChestGrants.h"
#include "battle/away/IdleBonusManager.h"
#include "battle/drone/Drone.h"
#include "battle/drone/DroneController.h"
#include "cards/CardsManager.h"
#include "core/SaturatingMath.h"
#include "core/SessionValue.h"
#include "economy/CoinsManager.h"
#include "economy/RewardHelper.h"
#include "economy/SoftCurrencyIcon.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SmoothMoveTo.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Wander.h"
#include "meta/ChallengesManager.h"
#include "meta/EventManager.h"
#include "meta/StatsManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "platform/SteadyClock.h"
#include "time/SecureTimeProvider.h"
#include "time/TimeUtils.h"
#include "ui/UIManager.h"
#include "ui/panels/DronePanel.h"
#include "waves/Wave.h"
#include "waves/Waves.h"

namespace ok {
namespace {

// In front of the spots, towers and enemies, so a tap on the drone is the drone's.
constexpr float kDroneDepth = -2.0f;
// Lies between half the sprite's height (0.425) and half its width (0.6).
constexpr float kTapRadius = 0.55f;

// Built once and shared by every drone. The crash clip carries two timed events: "ground" at the
// moment of impact and "crash" 0.05 s before the clip ends.
std::shared_ptr<const AnimatorController> DroneClips() {
    static const auto clips = std::make_shared<const AnimatorController>(
        std::vector<AnimationClip>{
            {"Idle", 0.5f, true, 1.0f, {}, {}},
            {"crash", Drone::CrashSeconds, false, 1.0f, {{Drone::GroundSeconds, "ground"}, {Drone::CrashSeconds - 0.05f, "crash"}}, {}},
        },
        "Idle");
    return clips;
}

void Play(std::string_view slot, bool highPriority = false) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot, highPriority);
}

WorldType CurrentWorld() { return static_cast<WorldType>(WorldSetup::WorldIndex()); }

// Card modifiers are used as factors, so a zero, negative or non-finite one becomes the neutral 1
// and can't wipe out a gap or a payout.
float CardMod(WorldPropertyType property) {
    const float v = CardsManager::Get().GetWorldMod(CurrentWorld(), property);
    return std::isfinite(v) && v > 0.0f ? v : 1.0f;
}

}  // namespace

// Returned by reference: each draw moves the sequence on for the next battle's drones too. The
// seed is fixed, so adding or reordering a draw changes the drones that follow it.
Random& DroneEvent::SessionRandom() {
    static SessionValue<Random> value{Random(0xD50E5EEDull)};
    return *value;
}

DroneEvent::DroneEvent(AdsManager& ads) : ads_(ads), random_(SessionRandom()) {
    // The callback holds a bare this, so the destructor has to take it back before the object
    // goes.
    ads_.SetReward(AdsManager::dronePlacementId, [this](AdShowResult result) { AdFinished(result); });
}

DroneEvent::~DroneEvent() {
    StopLoop();
    ads_.SetReward(AdsManager::dronePlacementId, nullptr);
}

void DroneEvent::Build(GameObject& field, GameObject* uiRoot) {
    GameObject& holder = field.CreateChild("DroneEvent");
    const Vec2 centre = Camera::Main().Position();
    holder.GetTransform().SetLocalPosition({centre.x, centre.y, kDroneDepth});
    GameObject& object = holder.CreateChild("Drone");
    auto& sprite = object.AddComponent<Sprite>();
    sprite.id = "fx/Drone";
    sprite.size = {1.2f, 0.85f};
    sprite.order = 50;
    object.AddComponent<Collider2D>().radius = kTapRadius;
    auto& clickable = object.AddComponent<Clickable>();
    object.AddComponent<SmoothMoveTo>();
    object.AddComponent<Wander>();
    object.AddComponent<Animator>().SetController(DroneClips());
    drone_ = &object.AddComponent<Drone>();
    drone_->Init(random_);
    drone_->OnDroneTouchedGround.Add([this] { Drone_OnDroneTouchedGround(); });
    drone_->OnDroneCrashed.Add([this] { Drone_OnDroneCrashed(); });
    // Stays inactive until Show; Active() reads this state to tell whether a drone is out.
    object.SetActive(false);
    clickable.OnClicked.Add([this](GameObject&) {
        if (onTapped) onTapped();
    });

    // Without an interface root indicator_ stays null and the labels stay unbuilt. Later uses
    // check indicator_, and Follow on an unbuilt label does nothing.
    if (uiRoot != nullptr) {
        GameObject& marker = uiRoot->CreateChild("DroneIndicator");
        auto& rect = marker.AddComponent<RectTransform>();
        rect.size = {150.0f, 110.0f};
        auto& image = marker.AddComponent<Image>();
        image.spriteId = "ui/DroneIndicator";
        // The marker must not swallow taps meant for what lies beneath it.
        image.raycastTarget = false;
        indicator_ = &marker.AddComponent<DroneController>();
        indicator_->Init();
        softLabel_.Build(*uiRoot, "DroneSoftReward", SoftCurrencyIcon(WorldSetup::WorldIndex()), Color(0.36f, 0.2f, 0.06f, 1.0f));
        hardLabel_.Build(*uiRoot, "DroneHardReward", "ui/RainbowCookie", Color(0.45f, 0.12f, 0.5f, 1.0f));
    }

    LoadDroneData();
    // A count left from another date would use up today's special drones. A count of zero needs no
    // write.
    if (IsNewDay() && data_.crashed_drones_count != 0) {
        data_.crashed_drones_count = 0;
        SaveDroneData();
    }
    // nextSpawnTime_ starts at 0, which would count as already due; this arms a real first gap.
    RefreshNextSpawnTime();
}

// With no panel attached, a landing that would have been special pays cookies or rainbow cookies
// instead.
void DroneEvent::AttachPanel(DronePanel* panel) {
    panel_ = panel;
    if (panel_ == nullptr) return;
    // Closing the panel without the advert forfeits this drone's chest. The panel may outlive
    // this battle while its scene goes; it then finds nobody to tell.
    panel_->OnHide.Add([alive = std::weak_ptr<DroneEvent*>(self_)] {
        if (const auto self = alive.lock()) (*self)->specialPending_ = false;
    });
}

void DroneEvent::LoadDroneData() {
    const std::optional<DroneDataV1> saved = PersistentDataManager::Get().LoadDrone();
    data_ = saved.value_or(DroneDataV1{});
}

void DroneEvent::SaveDroneData() { PersistentDataManager::Get().SaveDrone(data_); }

bool DroneEvent::IsNewDay() const { return DroneRules::IsNewDay(SecureTimeProvider::Now(), data_.last_drone_crash_timestamp); }

// The running event changes the 45 and 75 s bases first, then the card modifier scales both.
// Worked out afresh at each draw, so a new card or event affects the next gap and not the one
// already running.
DroneSpawnBounds DroneEvent::SpawnBounds() const {
    const EventManager& events = EventManager::Get();
    return DroneRules::SpawnBounds(CardMod(WorldPropertyType::Supersonic), events.GetDroneSpawn(static_cast<float>(SpawnCooldownMin)),
                                   events.GetDroneSpawn(static_cast<float>(SpawnCooldownMax)));
}

// Stores a deadline rather than a countdown: at clock 100 with a draw of 60, the drone is due at
// 160. Called again when a drone leaves or finishes its crash, replacing the earlier deadline.
void DroneEvent::RefreshNextSpawnTime() {
    nextSpawnTime_ = SteadyClock::Seconds() + DroneRules::DrawGap(SpawnBounds(), random_);
}

double DroneEvent::SecondsToNextSpawn() const { return std::max(0.0, nextSpawnTime_ - SteadyClock::Seconds()); }

bool DroneEvent::Active() const { return drone_ != nullptr && drone_->IsActive(); }

// A deadline that passes while a drone is out or a special chest is pending isn't lost: it stays
// in the past, so the next drone is due as soon as both are clear.
bool DroneEvent::ShouldSpawnDrone() const {
    return drone_ != nullptr && !Active() && !specialPending_ && nextSpawnTime_ <= SteadyClock::Seconds();
}

void DroneEvent::Show() {
    if (drone_ == nullptr || Active()) return;
    falling_ = false;
    hiding_ = false;
    wanderedFor_ = 0.0f;
    drone_->SpawnDrone();
    if (indicator_ != nullptr) indicator_->Show();
    // A battle can run past midnight, and the landing reads this count without checking the date,
    // so the reset has to happen before the drone can crash.
    if (IsNewDay() && data_.crashed_drones_count != 0) {
        data_.crashed_drones_count = 0;
        SaveDroneData();
    }
    StartLoop();
}

void DroneEvent::Hide() {
    // A falling drone is left to its crash, which stops the loop and arms the gap itself.
    if (!Active() || hiding_ || falling_) return;
    hiding_ = true;
    drone_->Hide();
    if (indicator_ != nullptr) indicator_->Hide();
    StopLoop();
    // The gap starts as the drone begins to leave, though ShouldSpawnDrone still waits until it is
    // gone.
    RefreshNextSpawnTime();
}

void DroneEvent::Update(float realDt) {
    if (drone_ == nullptr) return;
    if (Active() && !falling_ && !hiding_) {
        // A negative or non-finite frame time adds nothing, since a single NaN would stop the
        // lifetime from ever being reached.
        wanderedFor_ += std::isfinite(realDt) && realDt > 0.0f ? realDt : 0.0f;
        if (wanderedFor_ >= UntappedLifetimeSeconds) Hide();
    }
    drone_->Update(realDt);
    if (indicator_ != nullptr) indicator_->Update(realDt);
    // Outside any check on the drone being out: a payout label may still be rising after the drone
    // has gone.
    const CoinsManager& coins = CoinsManager::Get();
    softLabel_.Follow(coins.SoftLabel());
    hardLabel_.Follow(coins.HardLabel());
}

// A drone on its way out can still be caught.
bool DroneEvent::CanTap() const { return Active() && !falling_; }

bool DroneEvent::Tap() {
    if (!CanTap()) return false;
    // Set first: it turns away a second tap and stops Update from timing the drone out in
    // mid-crash.
    falling_ = true;
    // A drone caught while leaving has already had its indicator hidden and its loop stopped by
    // Hide, so both are brought back. For a drone still wandering, StartLoop finds the loop
    // running and does nothing.
    hiding_ = false;
    if (indicator_ != nullptr) indicator_->Show();
    StartLoop();
    drone_->PlayCrash();
    Play("ButtonToggle");
    Play("DroneCrash", true);
    // Comes after StartLoop, so that flightLoop_ names the loop now playing.
    if (AudioManager* audio = AudioManager::Get()) audio->SetLoopingSlotVolume(flightLoop_, CrashLoopVolume);
    return true;
}

void DroneEvent::Drone_OnDroneTouchedGround() {
    // Kept before any payout, because the coin effects start from this position.
    lastDroneCrashPosition_ = drone_->DronePosition();
    Camera::Main().ShakeOnce(CameraShakeMagnitude, CameraShakeRoughness, 0.0f, CameraShakeFadeOut);
    // Drawn before the other conditions are looked at, so each landing uses one draw here whether
    // or not a special drone is possible.
    const float u = random_.Value();
    const bool special = DroneRules::IsSpecial(u, ads_.IsAdReady(AdsManager::dronePlacementId), data_.crashed_drones_count,
                                               StatsManager::Get().GetStat(StatType::ChestsOpened));
    if (special && panel_ != nullptr) {
        // The panel's count is kept apart from the saved one, because ApproveDroneCrashed raises
        // the saved count before GrantReward looks up the chest.
        panelCrashedDrones_ = data_.crashed_drones_count;
        panel_->SetCrashedDrones(panelCrashedDrones_);
        panel_->Show();
        // If the panel didn't come up, the player could never collect, so the landing falls
        // through to the ordinary payout.
        if (panel_->IsVisible()) {
            specialPending_ = true;
            lastCrashKind_ = "special";
            lastCrashAmount_ = 0;
            Play("RewardPopup");
            return;
        }
    }
    GrantSoftOrHard();
}

Vec2 DroneEvent::CrashCanvasPosition() const { return Camera::Main().WorldToCanvas(lastDroneCrashPosition_.XY()); }

void DroneEvent::GrantSoftOrHard() {
    Play("PurchaseSound");
    const float p = CardMod(WorldPropertyType::Primetime);
    const Vec2 from = CrashCanvasPosition();
    CoinsManager& coins = CoinsManager::Get();
    // One ordinary landing in five pays rainbow cookies. A draw of 2.3 with a modifier of 1 rounds
    // up to 3.
    if (random_.Value() < HardCurrencyChance) {
        const std::uint64_t amount =
            DroneRules::HardAmount(p, random_.Range(static_cast<float>(HardCurrencyMin), static_cast<float>(HardCurrencyMax)));
        coins.AddHardCoins(from, amount);  // saves "hard"
        coins.PlusHardAnimation(from, amount);
        lastCrashKind_ = "hard";
        lastCrashAmount_ = amount;
        Log::Info("Drone reward: " + std::to_string(amount) + " rainbow cookies");
        return;
    }
    const int world = WorldSetup::WorldIndex();
    std::uint64_t total = 0;
    // Without waves, or without a wave for this number, the total stays 0 and so does the payout.
    if (waves_ != nullptr) {
        if (const std::unique_ptr<Wave> wave = IdleBonusManager::GetWave(world, waves_->GetWaveNumber())) total = wave->TotalReward();
    }
    // The drawn 8 to 10 multiplies the wave's total directly: a total of 20 with a draw of 9 and
    // both other factors at 1 pays 180.
    const std::uint64_t amount =
        DroneRules::SoftAmount(total, random_.Range(SoftCurrencyPercentMin, SoftCurrencyPercentMax), p, RewardHelper::GetRewardMultiplier());
    // Onto the saved cookies, not the live balance: refunds of towers sold since the last save
    // do not become permanent through a drone.
    PersistentDataManager& data = PersistentDataManager::Get();
    data.SaveSoft(world, SaturatingAdd(data.LoadSoft(world), amount));
    coins.AddSoftCoins(from, amount);
    coins.PlusSoftAnimation(from, amount);
    lastCrashKind_ = "soft";
    lastCrashAmount_ = amount;
    Log::Info("Drone reward: " + std::to_string(amount) + " cookies");
}

// Runs after special and ordinary landings alike, so both count as catches. The daily count of
// special drones isn't touched here; it rises only once the advert has ended.
void DroneEvent::Drone_OnDroneCrashed() {
    falling_ = false;
    StopLoop();
    if (indicator_ != nullptr) indicator_->Hide();
    RefreshNextSpawnTime();
    StatsManager& stats = StatsManager::Get();
    stats.IncrementStat(StatType::Drones);
    stats.Save();
    ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::CatchDrones);
}

bool DroneEvent::CanCollect() const {
    return specialPending_ && panel_ != nullptr && panel_->IsOpen() && !UIManager::Get().IsPopupAnimating() && !ads_.AdShowingInProgress();
}

// Only starts the advert. The drone stays pending and the chest comes through AdFinished; false
// means nothing was started.
bool DroneEvent::Collect() {
    if (!CanCollect()) return false;
    return ads_.ShowRewardedVideo(AdsManager::dronePlacementId);
}

void DroneEvent::AdFinished(AdShowResult) {
    // Only for the panel's own advert, once: a closed panel forfeited its chest.
    if (!specialPending_) return;
    // Cleared before anything is granted, so a repeated callback finds nothing pending and can't
    // pay twice.
    specialPending_ = false;
    ApproveDroneCrashed();
    GrantReward();
}

void DroneEvent::ApproveDroneCrashed() {
    // IsNewDay compares against the old timestamp, so it must be read before the next line
    // overwrites it. On a new date this drone is the first, giving 1; otherwise 2 becomes 3, after
    // which IsSpecial refuses more for the day.
    data_.crashed_drones_count = IsNewDay() ? 1 : std::min(data_.crashed_drones_count + 1, MaxSpecialDronesPerDay);
    data_.last_drone_crash_timestamp = TimeUtils::ToTimestamp(SecureTimeProvider::Now());
    SaveDroneData();
}

void DroneEvent::GrantReward() {
    if (panel_ == nullptr) return;
    panel_->SetAdvertButtonShown(false);
    // Looks up the count the panel was shown with. If it opened at 1, the saved count is 2 by now,
    // but the chest is still the one for 1.
    const std::optional<DailyRewardItem> reward = DronePanel::RewardAt(panelCrashedDrones_);
    if (!reward || reward->itemType != ItemType::Chest) {
        Log::Info("No reward.");
        panel_->Hide(false);
        return;
    }
    panel_->HideWithoutTriggeringAnimation();
    ChestGrants::Grant(static_cast<ChestType>(reward->subType), CurrentWorld(), ChestSource::DronePanel);
    ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::OpenDroneChest);
    lastCrashKind_ = "chest";
    lastCrashAmount_ = reward->amount;
    Log::Info("Drone chest granted.");
}

// A handle of 0 means no loop, so repeated calls never stack a second sound.
void DroneEvent::StartLoop() {
    AudioManager* audio = AudioManager::Get();
    if (audio == nullptr || flightLoop_ != 0) return;
    flightLoop_ = audio->StartLoopingSlot("DroneFlyingAdvanced");
}

// Does nothing when no loop is held, so Hide, the crash and the destructor can each call it. The
// handle is dropped even if the audio manager is already gone.
void DroneEvent::StopLoop() {
    if (flightLoop_ == 0) return;
    if (AudioManager* audio = AudioManager::Get()) audio->StopLoopingSlot(flightLoop_);
    flightLoop_ = 0;
}

}  // namespace ok
