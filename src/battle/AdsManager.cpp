/*
 * Follows one advert at a time through showing_, which holds the placement from ShowRewardedVideo
 * until EndShow clears it. The service's reports come back through the listener added in Init: a
 * start pauses the battle, a finish pays the placement's owner, an error only releases the battle.
 * Update runs while the battle is paused too, so it can end a show that stays silent.
 */
#include "battle/AdsManager.h"

#include "audio/AudioManager.h"
#include "battle/Battle.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"
#include "platform/Log.h"
#include "platform/RewardedAds.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok {
namespace {

void PlaySlot(std::string_view slot) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot);
}

// Well past the desktop advert's own length; a phone service reports long before.
constexpr float kLongestAdvertSeconds = 60.0f;

}  // namespace

AdsManager::AdsManager(Battle& battle) : battle_(battle) {}

AdsManager::~AdsManager() {
    // The listener's lambdas capture this, so they must not outlive the object.
    if (listener_ != 0) RewardedAds::Get().RemoveListener(listener_);
}

void AdsManager::Init() {
    if (listener_ != 0) return;
    IRewardedAds& ads = RewardedAds::Get();
    listener_ = ads.AddListener({nullptr, [this](const std::string& p) { OnStarted(p); },
                                 [this](const std::string& p, AdShowResult r) { OnFinished(p, r); },
                                 [this](const std::string& m) { OnError(m); }});
    for (std::string_view placement : {retryPlacementId, idleBonusPlacementId, dronePlacementId}) ads.Load(std::string(placement));
}

bool AdsManager::IsAdReady(std::string_view placement) const { return RewardedAds::Get().IsReady(std::string(placement)); }

bool AdsManager::ShowRewardedVideo(std::string_view placement) {
    if (showing_) return false;
    // Set before Show, because the report handlers compare against it: a report made from inside
    // Show would otherwise be ignored.
    showing_ = std::string(placement);
    silentFor_ = 0.0f;
    PlaySlot("AdShow");
    RewardedAds::Get().Show(*showing_);
    return true;
}

void AdsManager::SetReward(std::string_view placement, std::function<void(AdShowResult)> reward) {
    rewards_[std::string(placement)] = std::move(reward);
}

void AdsManager::Update(float realDt) {
    if (auto* panel = dynamic_cast<IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel()); panel != nullptr && panel->IsVisible()) {
        panel->SetAdReady(IsAdReady(idleBonusPlacementId));
    }
    if (!showing_) return;
    silentFor_ += std::isfinite(realDt) && realDt > 0.0f ? realDt : 0.0f;
    // With the present constants a show is given up after 60 + 30 = 90 seconds, but not while the
    // service still returns a Screen().
    if (silentFor_ < kLongestAdvertSeconds + ReportTimeoutSeconds || RewardedAds::Get().Screen()) return;
    Log::Warning("The advert for \"" + *showing_ + "\" never reported its end; the battle goes on.");
    OnError("no report from the advert");
}

void AdsManager::OnStarted(const std::string& placement) {
    // An empty showing_ differs from every placement, so a start report outside a show cannot
    // pause the battle.
    if (showing_ != placement) return;
    battle_.IsPaused = true;
}

void AdsManager::OnFinished(const std::string& placement, AdShowResult result) {
    if (showing_ != placement) return;  // a stray or repeated report pays nothing
    if (result == AdShowResult::Failed) Log::Warning("The ad did not finish due to an error.");
    // Only a fully watched advert counts for achievements and statistics; skipped and failed ones
    // still reach the payment below, which passes registered owners the result.
    if (result == AdShowResult::Finished) {
        AchievementManager::Get().IncrementAchievement(AchievementType::WatchVideo);
        StatsManager& stats = StatsManager::Get();
        stats.IncrementStat(StatType::AdsWatched);
        AchievementManager::Get().Save();
        stats.Save();
        ChallengesManager::Get().Save();
    }
    // The show ends before anyone is paid, so a reward callback may start another advert and a
    // repeated report finds nothing to match.
    EndShow();
    if (placement == retryPlacementId) {
        battle_.NotifyAdFinishedForRetryButton();
        UIManager::Get().HideAllPanels();
    } else if (placement == idleBonusPlacementId) {
        if (auto* panel = dynamic_cast<IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel())) panel->AdFinished();
    } else if (const auto it = rewards_.find(placement); it != rewards_.end() && it->second) {
        it->second(result);
    }
    PlaySlot("AdHide");
}

void AdsManager::OnError(const std::string& message) {
    Log::Warning("Ads had an error: " + message);
    // Read before EndShow, which clears showing_ and with it the only record of which placement
    // failed.
    const bool retry = showing_ == retryPlacementId;
    EndShow();
    // The lost wave's retry goes on even without its advert, as it always has.
    if (retry) battle_.NotifyAdFinishedForRetryButton();
}

void AdsManager::EndShow() {
    showing_.reset();
    silentFor_ = 0.0f;
    battle_.IsPaused = false;
}

}  // namespace ok
