/*
 * Lays out the challenges popup, wires its tabs and tiles, and keeps what they show in step with
 * the goal managers and a countdown. Build makes the named objects; Awake later finds them by
 * those same names, adds one tile per challenge and achievement, and ends by selecting the first
 * tab. SelectTab shows one content and refreshes only that one. Init must have created the timer
 * claim before UpdateChallengesTimer can ask for a reset; a granted answer resets the challenges
 * and refills their tiles. Taps go out through the installed handlers as a tab or a tile index.
 */
#include "ui/challenges/ChallengesPanel.h"

#include <chrono>
#include <cstdio>

#include "core/SessionValue.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "platform/Log.h"
#include "time/timers/EventTimerClaim.h"
#include "time/timers/EventTimers.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

// These three arrays are indexed by the value of Tab, so their order must follow the enum. Awake
// and SelectTab find the objects by these names, and a tab's caption is found by its name plus
// "Text".
constexpr std::array<std::string_view, ChallengesPanel::kTabCount> kTabNames{"ChallengesTab", "DailyRewardsTab", "AchievementsTab"};
constexpr std::array<std::string_view, ChallengesPanel::kTabCount> kTabCaptions{"Challenges", "Daily Rewards", "Achievements"};
constexpr std::array<std::string_view, ChallengesPanel::kTabCount> kContentNames{"ChallengesContent", "DailyRewardsContent",
                                                                                  "AchievementsContent"};

constexpr Vec2 kPanelSize{980, 1600};
// Only the x is used; the height comes from the two constants below.
constexpr Vec2 kTileWidth{900, 0};
constexpr float kChallengeTileHeight = 128.0f;
constexpr float kAchievementTileHeight = 96.0f;
constexpr Vec2 kScreenCentre{540.0f, 960.0f};

// The look of the tiles: a reward waiting, the achievements' tiers, a tile in progress.
constexpr Color kClaimableBGColor{0.74f, 0.93f, 0.62f, 1.0f};
constexpr Color kDefaultBGColor{1.0f, 0.96f, 0.88f, 1.0f};
constexpr Color kBronze{0.91f, 0.72f, 0.55f, 1.0f};
constexpr Color kSilver{0.86f, 0.88f, 0.91f, 1.0f};
constexpr Color kGold{1.0f, 0.88f, 0.5f, 1.0f};
constexpr Color kTabActive = Color::White();
constexpr Color kTabIdle{0.62f, 0.58f, 0.55f, 1.0f};

// The tier is read off the title by a case-sensitive search, and the first match wins. A title
// without one of the three words gets the default colour.
Color TierColour(std::string_view title) {
    if (title.find("Bronze") != std::string_view::npos) return kBronze;
    if (title.find("Silver") != std::string_view::npos) return kSilver;
    if (title.find("Gold") != std::string_view::npos) return kGold;
    return kDefaultBGColor;
}

// Centre of the tile at index, counting down from top with a gap of 10 between tiles. With top 525
// and height 128, tile 0 sits at 525 - 64 = 461 and tile 1 at 461 - 138 = 323.
float TileY(float top, float height, std::size_t index) { return top - height * 0.5f - static_cast<float>(index) * (height + 10.0f); }

// A negative span counts as zero. Hours wrap at 24, so 90061 seconds, a day and 01:01:01 over,
// gives "01:01:01". With two digits in each field the text takes 9 of the 16 bytes, the terminator
// included.
std::string HoursMinutesSeconds(TimeSpan span) {
    const auto seconds = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

}  // namespace

ChallengesPanel::ChallengesPanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

ChallengesPanel::~ChallengesPanel() {
    // Zero means Awake never subscribed, so there is nothing to remove.
    if (showSubscription_ != 0) OnShow.Remove(showSubscription_);
}

bool ChallengesPanel::UpdateBadge() {
    // Both goal checks run every frame, whatever the first one answers.
    const bool achievements = AchievementManager::Get().UpdateAchievements();
    const bool challenges = ChallengesManager::Get().UpdateChallenges();
    const std::function<bool()>& login = loginStreakRewardWaiting();
    // Unlike the two goal checks, the login question may be skipped: it is asked only when neither
    // of them is true, and an unset function counts as no reward.
    return achievements || challenges || (login && login());
}

// Returned by reference so that the calendar's side can install its function here, while
// UpdateBadge reads the same value.
std::function<bool()>& ChallengesPanel::loginStreakRewardWaiting() {
    static SessionValue<std::function<bool()>> value{};
    return *value;
}

// Null when the registry has no such popup or holds one of another type, so callers must check.
ChallengesPanel* ChallengesPanel::Find() { return dynamic_cast<ChallengesPanel*>(UIManager::Get().GetChallengesPanel()); }

// Positions are measured from the panel's centre, so top is 800 and the lower edge -800. The panel
// must have a RectTransform; the title, close button and body are adjusted only if present. Awake
// relies on the names given here.
void ChallengesPanel::Build(GameObject& panel) {
    panel.GetComponent<RectTransform>()->size = kPanelSize;
    const float top = kPanelSize.y * 0.5f;
    if (GameObject* title = panel.Find("Title")) title->GetComponent<RectTransform>()->position = {0, top - 70};
    if (GameObject* close = panel.Find("CloseButton")) close->GetComponent<RectTransform>()->position = {kPanelSize.x * 0.5f - 70, top - 70};
    if (GameObject* body = panel.Find("Body")) body->SetActive(false);

    for (int i = 0; i < kTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The three tabs sit at x -310, 0 and 310; being 290 wide, they leave gaps of 20.
        GameObject& tab = PlainButton(panel, kTabNames[index], kTabCaptions[index], {-310.0f + 310.0f * static_cast<float>(i), top - 185},
                                      {290, 100}, kTabIdle, 32);
        if (GameObject* caption = tab.Find(std::string(kTabNames[index]) + "Text")) caption->GetComponent<Text>()->color = kPanelInk;
    }
    const float contentTop = top - 250;
    const Vec2 contentSize{kPanelSize.x, kPanelSize.y - 250};
    for (int i = 0; i < kTabCount; ++i) {
        // The content hangs from contentTop: 550 - 1350 / 2 puts its centre at -125, and its lower
        // edge meets the panel's at -800.
        GameObject& content = Box(panel, std::string(kContentNames[static_cast<std::size_t>(i)]), {0, contentTop - contentSize.y * 0.5f},
                                   contentSize);
        content.SetActive(i == 0);
    }

    // The day's challenges: the countdown, the share claimed, then one tile each.
    GameObject& challenges = *panel.Find(kContentNames[0]);
    // Now measured from the content's own centre, so ctop is 675, not the panel's 800.
    const float ctop = contentSize.y * 0.5f;
    Label(challenges, "TimeLeftText", {0, ctop - 35}, {860, 60}, 40, TextAlign::Center, "Time Left: 00:00:00");
    GameObject& overall = Box(challenges, "OverallProgressBar", {0, ctop - 105}, {860, 56}, "ui/Bar", Color{0.45f, 0.3f, 0.2f, 0.85f});
    Box(overall, "Fill", {0, 0}, {850, 46}, "ui/Fill", UiStyle::ButtonGreen);
    Label(overall, "OverallProgressText", {0, 0}, {860, 56}, 36, TextAlign::Center, "0/8", Color::White());
    // Both "Tiles" boxes fill their whole content. Awake takes its starting height from their
    // size, and leaves room for the countdown and the bar on this tab.
    Box(challenges, "Tiles", {0, 0}, contentSize);
    Box(*panel.Find(kContentNames[2]), "Tiles", {0, 0}, contentSize);
}

void ChallengesPanel::Awake() {
    PanelPopup::Awake();
    // The base's Awake runs on every call, the wiring once: a second pass would append the tiles
    // again and add second handlers to the tabs.
    if (wiredTiles_) return;
    wiredTiles_ = true;
    GameObject& root = GetGameObject();
    // The handlers hold this reference instead of a bare pointer and check it at the time of the
    // call, so one that outlives the panel does nothing.
    const Ref<ChallengesPanel> self(this);
    for (int i = 0; i < kTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        tabs_[index] = ObjectRef(root.Find(kTabNames[index]));
        contents_[index] = ObjectRef(root.Find(kContentNames[index]));
        if (GameObject* tab = tabs_[index].Get()) {
            tab->GetComponent<Button>()->OnClick.Add([self, i] {
                if (ChallengesPanel* panel = self.Get()) panel->PressTab(static_cast<Tab>(i));
            });
        }
    }
    timeLeft_ = ObjectRef(root.Find("ChallengesContent/TimeLeftText"));
    overallFill_ = ObjectRef(root.Find("ChallengesContent/OverallProgressBar/Fill"));
    overallText_ = ObjectRef(root.Find("ChallengesContent/OverallProgressBar/OverallProgressText"));

    // The tiles follow the tables, so a table that grows needs no new layout.
    ChallengesManager::Get().Init();
    AchievementManager::Get().Init();
    if (GameObject* tiles = root.Find("ChallengesContent/Tiles")) {
        // With the size Build gives, 675 - 150 = 525, just under the progress bar, whose lower
        // edge is at 542.
        const float tilesTop = tiles->GetComponent<RectTransform>()->size.y * 0.5f - 150.0f;
        const std::size_t count = ChallengesManager::Get().Challenges().size();
        for (std::size_t i = 0; i < count; ++i) {
            // Tile i stands for entry i of the manager's list: the claim handler gets that index
            // and UpdateChallengeInfo fills by it, so the two orders must stay the same.
            challengeTiles_.push_back(GoalTile::Build(*tiles, "ChallengeTile" + std::to_string(i), {0, TileY(tilesTop, kChallengeTileHeight, i)},
                                                      {kTileWidth.x, kChallengeTileHeight}, [self, i] {
                                                          ChallengesPanel* panel = self.Get();
                                                          if (panel != nullptr && panel->onClaimChallenge) panel->onClaimChallenge(i);
                                                      }));
        }
    }
    if (GameObject* tiles = root.Find("AchievementsContent/Tiles")) {
        // This tab has no countdown or bar above its tiles, so a margin of 10 is enough: 675 - 10
        // = 665.
        const float tilesTop = tiles->GetComponent<RectTransform>()->size.y * 0.5f - 10.0f;
        const std::size_t count = AchievementManager::Get().Achievements().size();
        for (std::size_t i = 0; i < count; ++i) {
            achievementTiles_.push_back(GoalTile::Build(*tiles, "AchievementTile" + std::to_string(i),
                                                        {0, TileY(tilesTop, kAchievementTileHeight, i)},
                                                        {kTileWidth.x, kAchievementTileHeight}, [self, i] {
                                                            ChallengesPanel* panel = self.Get();
                                                            if (panel != nullptr && panel->onClaimAchievement) panel->onClaimAchievement(i);
                                                        }));
        }
    }
    // The id is kept for the destructor to remove the handler.
    showSubscription_ = OnShow.Add([self] {
        if (ChallengesPanel* panel = self.Get()) panel->ApplyTabOnShow();
    });
    // Fills the challenge tiles now, so they hold data before the popup is first shown.
    SelectTab(Tab::Challenges);
}

// Builds the claim that UpdateChallengesTimer and TimeLeftText read; until then both treat the
// time left as zero and no reset is asked for. Calling it again replaces the claim.
void ChallengesPanel::Init(EventTimerStorage& storage) {
    claim_ = std::make_unique<EventTimerClaim>(std::make_unique<ChallengesTimer>(EventTimer::MakeSecureTime(), storage));
    // A countdown already at zero is asked about by the reset's own claim: one request either way.
    if (claim_->Timer().GetTimeLeft() > TimeSpan::zero()) claim_->RefreshNow();
}

void ChallengesPanel::UpdateChallengesTimer() {
    // Meant to be called again and again: a request goes out only at zero, with none in flight and
    // the retry delay run out, so repeated calls do not pile up requests.
    if (claim_ && claim_->Timer().GetTimeLeft() == TimeSpan::zero() && !claim_->InFlight() && claim_->RetryIn() <= 0.0) {
        // Cleared before the request, so that an answer arriving during Claim itself would not be
        // overwritten.
        challengesRefreshed_ = false;
        // The claim lives with this panel and answers only while it does.
        claim_->Claim([this](EventTimerClaim::Outcome outcome) {
            using Outcome = EventTimerClaim::Outcome;
            // Neither outcome settles the matter, so the flag stays false. An answer other than
            // these sets it, but only Granted touches the challenges.
            if (outcome == Outcome::Busy || outcome == Outcome::Unavailable) return;
            challengesRefreshed_ = true;
            if (outcome != Outcome::Granted) return;
            Log::Info("Resetting challenges.");
            // The reset comes first, because the refill reads the manager's current values.
            ChallengesManager::Get().Reset();
            UpdateChallengeInfo();
        });
    }
    // The text is made again only when the second shown changes.
    const TimeSpan left = claim_ ? claim_->Timer().GetTimeLeft() : TimeSpan::zero();
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // Fractions are cut off, so 59.9 seconds counts as 59. The field starts at -1, which no time
    // left of zero or more can equal, so the first call gets past this check.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (auto* label = timeLeft_.Get() != nullptr ? timeLeft_.Get()->GetComponent<Text>() : nullptr) label->value = FormatTimeLeft(left);
}

// Worked out afresh from the timer, not read from the label, so it does not depend on when the
// label was last written.
std::string ChallengesPanel::TimeLeftText() const {
    return FormatTimeLeft(claim_ ? claim_->Timer().GetTimeLeft() : TimeSpan::zero());
}

std::string ChallengesPanel::FormatTimeLeft(TimeSpan span) { return std::string(TimeLeftPrefix) + HoursMinutesSeconds(span); }

// The request is cleared before the tab is selected, so it serves one showing. A 2 opens the
// achievements and the next showing starts at the challenges; a value outside 0 to 2 opens the
// challenges too.
void ChallengesPanel::ApplyTabOnShow() {
    const int tab = TabOnNextShow;
    TabOnNextShow = 0;
    SelectTab(tab >= 0 && tab < kTabCount ? static_cast<Tab>(tab) : Tab::Challenges);
}

// The sound plays even when the tab is already open. Such a press then stops here, unless the
// content is missing or inactive, in which case the selection goes ahead to restore it.
void ChallengesPanel::PressTab(Tab tab) {
    UiSound::Play("ButtonToggle");
    if (tab == activeTab_ && contents_[static_cast<std::size_t>(tab)].Get() != nullptr &&
        contents_[static_cast<std::size_t>(tab)].Get()->ActiveSelf()) {
        return;
    }
    if (onTab) onTab(tab); else SelectTab(tab);
}

// Does not call onTab, so an installed handler can call this to carry out the switch without
// looping back to itself.
void ChallengesPanel::SelectTab(Tab tab) {
    activeTab_ = tab;
    for (int i = 0; i < kTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const bool active = i == static_cast<int>(tab);
        // SetActive is called only on a change, so selecting the open tab again just refreshes its
        // data.
        if (GameObject* content = contents_[index].Get(); content != nullptr && content->ActiveSelf() != active) content->SetActive(active);
        if (GameObject* button = tabs_[index].Get()) {
            if (auto* image = button->GetComponent<Image>()) image->color = active ? kTabActive : kTabIdle;
            if (GameObject* caption = button->Find(std::string(kTabNames[index]) + "Text")) {
                caption->GetComponent<Text>()->color = active ? kPanelInk : UiStyle::GreyedOut;
            }
        }
    }
    switch (tab) {
        case Tab::Challenges: UpdateChallengeInfo(); break;
        case Tab::DailyRewards:
            if (onDailyRewardsShown) onDailyRewardsShown();
            break;
        case Tab::Achievements: UpdateAchievementInfo(); break;
    }
}

// The tiles were counted once in Awake, so the loop stops at the shorter of the two lists.
void ChallengesPanel::UpdateChallengeInfo() {
    const auto& challenges = ChallengesManager::Get().Challenges();
    for (std::size_t i = 0; i < challenges.size() && i < challengeTiles_.size(); ++i) {
        const ChallengesManager::Challenge& c = challenges[i];
        const bool full = c.currentProgression >= c.maxProgression;
        // Claimed is tested before full, since a claimed challenge may still have its full
        // progress. At 5 of 5 it is Current until claimed, then Collected; at 4 of 5 unclaimed it
        // is Unavailable. The first two share the claimable background.
        const GoalTile::Status status = c.claimed ? GoalTile::Status::Collected : full ? GoalTile::Status::Current : GoalTile::Status::Unavailable;
        challengeTiles_[i].Fill({c.title, c.currentProgression, c.maxProgression, c.reward, status,
                                 ChallengesManager::Claimable(c),
                                 status == GoalTile::Status::Unavailable ? kDefaultBGColor : kClaimableBGColor});
    }
    const int claimed = ChallengesManager::Get().ClaimedCount();
    const int total = static_cast<int>(challenges.size());
    if (GameObject* fill = overallFill_.Get()) {
        // With 3 of 8 claimed the bar fills to 0.375 and the text reads "3/8". An empty list gives
        // 0 rather than a division by zero.
        fill->GetComponent<Image>()->fillAmount = total > 0 ? static_cast<float>(claimed) / static_cast<float>(total) : 0.0f;
    }
    if (GameObject* text = overallText_.Get()) text->GetComponent<Text>()->value = std::to_string(claimed) + "/" + std::to_string(total);
}

// Same index pairing as the challenges, but without a Collected state: a full achievement is
// Current. Its plain reward number is wrapped as a HardCurrency item so that the same tile can
// show it, and the tier's colour gives way to the claimable one once it is full.
void ChallengesPanel::UpdateAchievementInfo() {
    const auto& achievements = AchievementManager::Get().Achievements();
    for (std::size_t i = 0; i < achievements.size() && i < achievementTiles_.size(); ++i) {
        const AchievementManager::Achievement& a = achievements[i];
        const bool full = a.currentProgression >= a.maxProgression;
        achievementTiles_[i].Fill({AchievementManager::Description(a), a.currentProgression, a.maxProgression,
                                   {ItemType::HardCurrency, 0, a.reward, 0}, full ? GoalTile::Status::Current : GoalTile::Status::Unavailable,
                                   AchievementManager::Claimable(a), full ? kClaimableBGColor : TierColour(a.title)});
    }
}

// An index past the tiles, or a tile whose object is gone, gives the screen's centre, so the
// caller always has a point to start from.
Vec2 ChallengesPanel::ChallengeTileCentre(std::size_t index) const {
    return index < challengeTiles_.size() ? challengeTiles_[index].Centre().value_or(kScreenCentre) : kScreenCentre;
}

Vec2 ChallengesPanel::AchievementTileCentre(std::size_t index) const {
    return index < achievementTiles_.size() ? achievementTiles_[index].Centre().value_or(kScreenCentre) : kScreenCentre;
}

}  // namespace ok
