/*
 * Draws the login streak as a calendar and pays out the reward the player presses. BuildInto
 * creates the widgets and registers the panel, and RefreshContent redraws them from a fresh copy
 * of the streak manager's rewards. A press goes from the tile to Pressed, then through the
 * installed handler or straight into UiEvent_Collect, which checks the claim, marks it, pays it
 * through Grant and redraws, in that order. The manager holds the day and what was collected; the
 * panel keeps a copy of the reward list, whose first six entries fill the day tiles and the next
 * four the last day's.
 */
#include "ui/challenges/LoginStreakPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "cards/CardProps.h"
#include "core/SessionValue.h"
#include "economy/CardsPurse.h"
#include "economy/CoinsManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/LoginStreakManager.h"
#include "platform/Log.h"
#include "ui/DailyRewardItemView.h"
#include "ui/ItemProps.h"
#include "ui/PanelWidgets.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

constexpr int kCycle = LoginStreakManager::RewardsInCycle;
constexpr Vec2 kDayTileSize{240, 250};
constexpr Vec2 kDaySevenTileSize{190, 190};

// Every calendar alive, the one built last at the back.
std::vector<LoginStreakPanel*>& Live() {
    // The pointers are not owned: BuildInto adds each panel and the destructor erases it, so
    // Current does not meet a destroyed one.
    static std::vector<LoginStreakPanel*> panels;
    return panels;
}

// Gives Grant the point a reward flies from. An object without a rectangle yields a fixed point,
// so the flight still has a start.
Vec2 CanvasCentre(const GameObject& o) {
    const RectTransform* rect = o.GetComponent<RectTransform>();
    return rect != nullptr ? rect->CanvasRect().Center() : Vec2{540.0f, 960.0f};
}

}  // namespace

// Handed out by reference, so a handler is installed by assigning to the result. Pressed tests it
// for empty at each press.
std::function<void(int)>& LoginStreakPanel::collectHandler() {
    static SessionValue<std::function<void(int)>> value;
    return *value;
}

// While this is empty a chest cannot be paid: UiEvent_Collect tests it before the chest is marked
// as taken.
std::function<void(ChestType)>& LoginStreakPanel::grantChest() {
    static SessionValue<std::function<void(ChestType)>> value;
    return *value;
}

LoginStreakPanel* LoginStreakPanel::Current() {
    const auto& panels = Live();
    // Walks from the newest panel to the oldest, so of two active calendars the one built last
    // wins. With none active, the last one built is still returned.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        if ((*it)->GetGameObject().ActiveInHierarchy()) return *it;
    }
    return panels.empty() ? nullptr : panels.back();
}

LoginStreakPanel& LoginStreakPanel::BuildInto(GameObject& content) {
    auto& panel = content.AddComponent<LoginStreakPanel>();
    Live().push_back(&panel);
    panel.dayLabel_ = &Label(content, "DayLabel", {0, 370}, {720, 76}, 56);

    GameObject& bar = content.CreateChild("ProgressBar");
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.position = {0, 300};
    barRect.size = {720, 36};
    auto& track = bar.AddComponent<Image>();
    track.spriteId = "ui/Bar";
    track.color = UiStyle::DailyRewardGrey;
    track.raycastTarget = false;
    GameObject& fill = bar.CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    panel.progressFill_ = &fill.AddComponent<Image>();
    panel.progressFill_->spriteId = "ui/Fill";
    panel.progressFill_->color = UiStyle::DailyRewardGreen;
    panel.progressFill_->raycastTarget = false;

    // One handler is copied into all ten tiles. It refers to the panel component, not to a local
    // of this function, so it works after the return for as long as the panel lives.
    const auto press = [&panel](DailyRewardItemView& tile) { panel.Pressed(tile); };
    for (int i = 0; i < DayTiles; ++i) {
        // The columns come from i % 3 - 1, so each row of three stands at x -280, 0 and 280. The
        // -1 passed below is the index UiEvent_Collect takes as the current day's tile.
        const Vec2 at{static_cast<float>(i % 3 - 1) * 280.0f, i < 3 ? 130.0f : -140.0f};
        DailyRewardItemView& tile =
            DailyRewardItemView::Build(content, "DayTile" + std::to_string(i + 1), at, kDayTileSize, -1, true);
        tile.onCollect = press;
        panel.dayTiles_[static_cast<std::size_t>(i)] = &tile;
    }
    panel.daySevenLabel_ = &Label(content, "DaySevenLabel", {0, -292}, {720, 56}, 44);
    for (int k = 0; k < DaySevenTiles; ++k) {
        // Subtracting 1.5 centres the four tiles: x is -315, -105, 105 and 315. Their index is k
        // itself, which later picks the reward at DayTiles + k.
        const Vec2 at{(static_cast<float>(k) - 1.5f) * 210.0f, -420.0f};
        DailyRewardItemView& tile =
            DailyRewardItemView::Build(content, "DaySevenTile" + std::to_string(k), at, kDaySevenTileSize, k, false);
        tile.onCollect = press;
        panel.daySevenTiles_[static_cast<std::size_t>(k)] = &tile;
    }
    panel.Init();
    panel.RefreshContent();
    return panel;
}

LoginStreakPanel::~LoginStreakPanel() { std::erase(Live(), this); }

void LoginStreakPanel::Init() { rewards_ = LoginStreakManager::Get().GetRewards(); }

bool LoginStreakPanel::UpdateLoginStreak() {
    const LoginStreakManager* streak = LoginStreakManager::Find();
    return streak != nullptr && streak->RewardWaiting();
}

std::string LoginStreakPanel::DayLabelText(int day) {
    const int d = std::max(day, 1);
    // Rounds the day up to the end of its cycle: with seven days, 7 gives 7 and 8 gives (8 + 6) /
    // 7 * 7 = 14. The wider type keeps the addition from overflowing for very large days.
    const long long end = (static_cast<long long>(d) + kCycle - 1) / kCycle * kCycle;
    return "DAY " + std::to_string(d) + "/" + std::to_string(end);
}

float LoginStreakPanel::Progress(int day) {
    const int d = std::max(day, 1);
    // The remainder is 0 on the cycle's last day, which would empty the bar, so that day is
    // answered separately. Day 10 of seven-day cycles gives 3/7.
    return d % kCycle == 0 ? 1.0f : static_cast<float>(d % kCycle) / static_cast<float>(kCycle);
}

void LoginStreakPanel::RefreshContent() {
    const LoginStreakManager& streak = LoginStreakManager::Get();
    const int d = std::max(streak.GetDay(), 1);
    if (dayLabel_ != nullptr) dayLabel_->value = DayLabelText(d);
    if (progressFill_ != nullptr) progressFill_->fillAmount = Progress(d);
    // The streak may have moved on since the last look (the server answered, a day went by).
    rewards_ = streak.GetRewards();
    // The loops below index ten entries without further checks. With a shorter list the label and
    // bar are already updated, but the tiles keep their former look.
    if (rewards_.size() < static_cast<std::size_t>(DayTiles + DaySevenTiles)) return;
    for (int i = 0; i < DayTiles; ++i) {
        ShowDayTile(DayTile(i), rewards_[static_cast<std::size_t>(i)], d, streak.CollectedToday());
    }
    const DailyRewardItem& first = rewards_[static_cast<std::size_t>(DayTiles)];
    if (daySevenLabel_ != nullptr) daySevenLabel_->value = "Day " + std::to_string(first.day);
    for (int k = 0; k < DaySevenTiles; ++k) {
        ShowDaySevenTile(DaySevenTile(k), rewards_[static_cast<std::size_t>(DayTiles + k)], d, k);
    }
}

// Compares the tile's day D with the current day d. With d = 3 and nothing collected, days 1 and 2
// are marked taken, 3 is claimable and 4 to 6 are greyed; once 3 is collected it gets the mark and
// loses its claim button.
void LoginStreakPanel::ShowDayTile(DailyRewardItemView& tile, const DailyRewardItem& item, int d, bool collected) {
    const int D = item.day;
    const bool taken = D < d || (D == d && collected);
    tile.ShowItem(item);
    tile.SetDayLabel(D);
    tile.SetCollectedMark(taken);
    tile.SetOpacity(taken ? DailyRewardItemView::CollectedOpacity : 1.0f);
    tile.SetBackgroundDesaturated(D > d);
    // Icons dim for days to come and for today's collected reward, while those of past days keep
    // full saturation and fade only through the opacity.
    tile.SetIconSaturation(D > d || (D == d && collected) ? DailyRewardItemView::DimmedIconSaturation : 1.0f);
    tile.SetClaimable(D == d && !collected);
    tile.SetBackgroundGreen(D <= d);
}

void LoginStreakPanel::ShowDaySevenTile(DailyRewardItemView& tile, const DailyRewardItem& item, int d, int index) {
    const LoginStreakManager& streak = LoginStreakManager::Get();
    ShowDayTile(tile, item, d, streak.CollectedToday(index));
    int collected = 0;
    for (int k = 0; k < DaySevenTiles; ++k) collected += streak.CollectedToday(k) ? 1 : 0;
    const int D = item.day;
    // Must follow ShowDayTile, which has already set the background by day alone. On the last day
    // itself the four tiles are green with none or all of them collected; after one, two or three
    // they all lose the green.
    tile.SetBackgroundGreen(D < d || (D == d && (collected == DaySevenTiles || collected == 0)));
}

void LoginStreakPanel::Pressed(const DailyRewardItemView& tile) {
    if (const auto& handler = collectHandler()) handler(tile.Index());
    else UiEvent_Collect(tile.Index());
}

// Nothing is marked or paid until every check has passed, so each early return leaves the reward
// collectable.
bool LoginStreakPanel::UiEvent_Collect(int index) {
    if (UIManager::Get().IsPopupAnimating()) return false;
    LoginStreakManager& streak = LoginStreakManager::Get();
    if (!streak.CanCollect(index)) return false;
    rewards_ = streak.GetRewards();
    const int day = streak.GetDay();
    const DailyRewardItem* reward = nullptr;
    DailyRewardItemView* from = nullptr;
    if (index == -1) {
        const auto it = std::find_if(rewards_.begin(), rewards_.end(), [day](const DailyRewardItem& r) { return r.day == day; });
        // The list also holds the last day's four rewards. A match at position 6 or later belongs
        // to them and needs its own index, so it is not accepted for -1.
        if (it != rewards_.end() && it - rewards_.begin() < DayTiles) reward = &*it;
        // Day 3 and day 10 both map to tile 2 in a seven-day cycle. The clamp keeps the index
        // valid on the last day, where the remainder gives -1.
        from = &DayTile(std::clamp(day % kCycle - 1, 0, DayTiles - 1));
    } else if (rewards_.size() > static_cast<std::size_t>(DayTiles + index)) {
        reward = &rewards_[static_cast<std::size_t>(DayTiles + index)];
        from = &DaySevenTile(index);
    }
    if (reward == nullptr || from == nullptr) {
        Log::Error("No reward.");
        if (onHide) onHide();
        return false;
    }
    // A copy, because reward points into rewards_, which RefreshContent replaces.
    const DailyRewardItem granted = *reward;
    // Nowhere to pay it (a tool without chests, no world being played): the reward waits.
    const bool payable = (granted.itemType != ItemType::Chest || grantChest()) &&
                         (granted.itemType != ItemType::Cupcakes || CardProps::GetWorldManager() != nullptr);
    if (!payable) {
        Log::Warning("The login reward cannot be paid here; it waits.");
        return false;
    }
    // Taken first, then paid: a stop in between loses this reward instead of paying it again.
    if (index == -1) streak.SetCollectedToday();
    else streak.SetCollectedToday(index);
    Grant(granted, *from);
    RefreshContent();
    return true;
}

// Expects the reward to be marked as taken and checked as payable already; it reports no failure
// back to the caller.
void LoginStreakPanel::Grant(const DailyRewardItem& reward, DailyRewardItemView& from) {
    const Vec2 at = CanvasCentre(from.GetGameObject());
    switch (reward.itemType) {
        case ItemType::Tower: {
            // Towers are unlocked in the buy panel; the calendar only announces this one.
            auto* popup = dynamic_cast<RewardPopup*>(UIManager::Get().GetRewardPopup());
            if (popup == nullptr) return;
            const ItemIcon icon = ItemProps::GetIcon(ItemType::Tower, reward.subType, 0);
            popup->SetData(0, ItemProps::GetName(ItemType::Tower, reward.subType), icon.spriteId, icon.color,
                           TowerRewardText, TowerRewardButton, TowerRewardSeconds);
            popup->Show();
            return;
        }
        case ItemType::Chest:
            if (onChestOpening) onChestOpening();
            // Calling an empty function would throw; the payable check in UiEvent_Collect rules
            // that out. The hosting popup has been told to make room just before.
            grantChest()(static_cast<ChestType>(reward.subType));
            return;
        case ItemType::HardCurrency:
            CoinsManager::Get().AddHardCoins(at, reward.amount);
            return;
        case ItemType::Cupcakes: {
            // The amount is capped at the largest 32-bit signed value before the narrowing cast,
            // which could otherwise turn a huge reward into a negative one.
            const auto cupcakes = static_cast<std::int32_t>(std::min<std::uint64_t>(reward.amount, std::numeric_limits<std::int32_t>::max()));
            CardsPurse::Shared().AddCupcakes(cupcakes);
            CoinsManager::Get().AnimateCupcakesCollect(at, reward.amount, 1.0f, 1.0f);
            return;
        }
        default:
            if (onHide) onHide();
            return;
    }
}

}  // namespace ok
