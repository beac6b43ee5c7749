#pragma once
// The achievements popup: three tabs — the day's challenges (with the time left until they
// start afresh and how many are claimed), the login streak's calendar, and the achievements.
// Its timer decides the day's reset on the time server's clock: every frame while the popup
// shows and once each time the player comes back into the app, a countdown at zero asks for a
// reset, which happens only on the server's word (see EventTimerClaim, which also holds the
// next request back after one that came to nothing).
//
// The tiles' buttons and the tabs ask the battle's actions (the handlers below, installed by
// the battle), so the journal sees every tap; unset, they act at once on the panel.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "time/TimeUtils.h"
#include "ui/PanelPopup.h"
#include "ui/challenges/GoalTile.h"

namespace ok {

class EventTimerClaim;
class EventTimerStorage;

class ChallengesPanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "ChallengesPanel";
    enum class Tab : int { Challenges = 0, DailyRewards = 1, Achievements = 2 };
    static constexpr int kTabCount = 3;
    static constexpr std::string_view TimeLeftPrefix = "Time Left: ";

    // The tabs, their contents and the tiles, under the popup's frame.
    static void Build(GameObject& panel);
    // The registry's popup, when the scene has one.
    static ChallengesPanel* Find();

    // Every frame (the HUD's button): goals just reached become claimable. True while an
    // achievement or a challenge waits to be claimed, or the login streak has a reward waiting.
    static bool UpdateBadge();
    // Whether the login streak's calendar has a reward waiting; unset, it has none.
    static std::function<bool()>& loginStreakRewardWaiting();

    ChallengesPanel();
    ~ChallengesPanel() override;

    void Awake() override;

    // Battle set-up: the challenges' timer over its document, refreshed at once (unless its
    // countdown is at zero, when UpdateChallengesTimer's claim asks instead).
    void Init(EventTimerStorage& storage);
    // A countdown at zero asks the server whether the day is over (one request at a time, with
    // a back-off); the label follows the time left.
    void UpdateChallengesTimer();

    void SelectTab(Tab tab);
    void ShowChallenges() { SelectTab(Tab::Challenges); }
    void ShowDailyRewards() { SelectTab(Tab::DailyRewards); }
    void ShowAchievements() { SelectTab(Tab::Achievements); }
    [[nodiscard]] Tab ActiveTab() const { return activeTab_; }
    // The tab the popup opens on next (then back to the challenges).
    int TabOnNextShow = 0;

    void UpdateChallengeInfo();
    void UpdateAchievementInfo();

    // The day-rewards tab's content, for the login streak's calendar to be built under, and what
    // it asks each time the tab shows (its calendar refreshes).
    [[nodiscard]] GameObject* DailyRewardsContent() const { return contents_[1].Get(); }
    std::function<void()> onDailyRewardsShown;

    // Where a claimed reward flies from (canvas units).
    [[nodiscard]] Vec2 ChallengeTileCentre(std::size_t index) const;
    [[nodiscard]] Vec2 AchievementTileCentre(std::size_t index) const;

    [[nodiscard]] bool ChallengesRefreshed() const { return challengesRefreshed_; }
    [[nodiscard]] const EventTimerClaim* TimerClaim() const { return claim_.get(); }
    [[nodiscard]] std::string TimeLeftText() const;
    // "Time Left: 07:05:09": hours, minutes and seconds; whole days are not shown.
    [[nodiscard]] static std::string FormatTimeLeft(TimeSpan span);

    // What the buttons ask for.
    std::function<void(Tab)> onTab;
    std::function<void(std::size_t)> onClaimChallenge;
    std::function<void(std::size_t)> onClaimAchievement;

private:
    void ApplyTabOnShow();
    void PressTab(Tab tab);

    std::unique_ptr<EventTimerClaim> claim_;
    bool challengesRefreshed_ = false;
    Tab activeTab_ = Tab::Challenges;
    std::array<ObjectRef, kTabCount> tabs_;
    std::array<ObjectRef, kTabCount> contents_;
    std::vector<GoalTile> challengeTiles_;
    std::vector<GoalTile> achievementTiles_;
    ObjectRef timeLeft_;
    ObjectRef overallFill_;
    ObjectRef overallText_;
    std::int64_t shownSeconds_ = -1;
    int showSubscription_ = 0;
    bool wiredTiles_ = false;
};

}  // namespace ok
