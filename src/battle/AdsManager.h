#pragma once
// The one way into the rewarded adverts: whether one is ready, showing it for a placement, holding
// the battle while it plays, and paying the placement's owner when it ends, whatever the player
// did (watched, skipped, or the advert failed). Exactly one payment per show: a second report for
// the same show, or a report nobody asked for, is ignored. An error, or an advert that never
// reports its end, lets the battle go on without a reward.
//
// Made by the battle, dies with it; the advert service itself is the session's (RewardedAds).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IRewardedAds.h"

namespace ok {

class Battle;

class AdsManager {
public:
    static constexpr std::string_view retryPlacementId = "rewardedVideoRetry";
    static constexpr std::string_view idleBonusPlacementId = "rewardedVideoIdleBonus";
    static constexpr std::string_view dronePlacementId = "rewardedVideoDrone";
    static constexpr std::string_view dailyDealPlacementId = "rewardedVideoDailyDeal";
    // How long past the advert's own length a show may stay silent before it is given up.
    static constexpr float ReportTimeoutSeconds = 30.0f;

    explicit AdsManager(Battle& battle);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Listens to the service and starts loading the placements; once.
    void Init();
    [[nodiscard]] bool IsAdReady(std::string_view placement) const;
    // False (nothing shown) while another advert is in progress.
    bool ShowRewardedVideo(std::string_view placement);
    [[nodiscard]] bool AdShowingInProgress() const { return showing_.has_value(); }
    [[nodiscard]] std::optional<std::string> ShowingPlacement() const { return showing_; }

    // Who is paid when a placement's advert ends (the drone and the shop's daily deal register
    // theirs; the retry and the idle bonus are the battle's own).
    void SetReward(std::string_view placement, std::function<void(AdShowResult)> reward);

    // Every frame: the idle-bonus panel learns whether its advert is ready; a silent show times out.
    void Update(float realDt);

private:
    void OnStarted(const std::string& placement);
    void OnFinished(const std::string& placement, AdShowResult result);
    void OnError(const std::string& message);
    void EndShow();

    Battle& battle_;
    int listener_ = 0;
    std::optional<std::string> showing_;
    float silentFor_ = 0.0f;
    std::map<std::string, std::function<void(AdShowResult)>, std::less<>> rewards_;
};

}  // namespace ok
