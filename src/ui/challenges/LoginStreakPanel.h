#pragma once
// The daily-rewards calendar: "DAY 3/7", the cycle's bar, six day tiles and the four tiles of
// the cycle's last day. It is the content of the challenges popup's second tab, built into the
// object the popup gives it; the popup calls RefreshContent each time the tab becomes active.
//
// A tile's press goes through the player's actions (collectHandler); collecting marks the reward
// taken and saves before anything is granted, so a stop between the two loses the reward rather
// than paying it twice.
#include <array>
#include <functional>
#include <vector>

#include "config/Types.h"
#include "engine/Component.h"
#include "meta/DailyRewardItem.h"

namespace ok {

class DailyRewardItemView;
class GameObject;
class Image;
class Text;

class LoginStreakPanel : public Component {
public:
    static constexpr int DayTiles = 6;
    static constexpr int DaySevenTiles = 4;
    static constexpr const char* TowerRewardText = "YOU'VE UNLOCKED\n A NEW TOWER!";
    static constexpr const char* TowerRewardButton = "CONTINUE";
    static constexpr float TowerRewardSeconds = 1.5f;

    static LoginStreakPanel& BuildInto(GameObject& content);
    ~LoginStreakPanel() override;

    // Takes the calendar's rewards (at battle set-up).
    void Init();
    void RefreshContent();
    // A reward of the current day waits (the achievements badge, asked every frame).
    [[nodiscard]] static bool UpdateLoginStreak();
    [[nodiscard]] static bool IsDismissable() { return false; }

    // The tile of index (-1: the current day's tile, 0..3: a day-7 tile) was pressed: collects
    // when the streak allows it. Returns whether a reward was taken.
    bool UiEvent_Collect(int index);

    // The popup hides itself without animation before a chest opens over it (and reopens on
    // this tab); set by the hosting popup.
    std::function<void()> onChestOpening;
    // The popup closes (a reward the calendar cannot show).
    std::function<void()> onHide;

    // Where a tile's press goes: the player's actions while a battle runs. Unset, it collects here.
    static std::function<void(int index)>& collectHandler();
    // Draws, saves and opens a chest's cards (the battle's chest grants).
    static std::function<void(ChestType)>& grantChest();
    // The calendar the player has in front of them (the shown one first), or null.
    [[nodiscard]] static LoginStreakPanel* Current();

    [[nodiscard]] const std::vector<DailyRewardItem>& Rewards() const { return rewards_; }
    [[nodiscard]] DailyRewardItemView& DayTile(int i) const { return *dayTiles_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] DailyRewardItemView& DaySevenTile(int k) const { return *daySevenTiles_[static_cast<std::size_t>(k)]; }
    [[nodiscard]] Text* DayLabel() const { return dayLabel_; }
    [[nodiscard]] Image* ProgressFill() const { return progressFill_; }

    // "DAY 3/7", "DAY 8/14".
    [[nodiscard]] static std::string DayLabelText(int day);
    // The cycle's bar: (day mod 7) / 7, full on the cycle's last day.
    [[nodiscard]] static float Progress(int day);

private:
    void ShowDayTile(DailyRewardItemView& tile, const DailyRewardItem& item, int day, bool collected);
    void ShowDaySevenTile(DailyRewardItemView& tile, const DailyRewardItem& item, int day, int index);
    void Grant(const DailyRewardItem& reward, DailyRewardItemView& from);
    void Pressed(const DailyRewardItemView& tile);

    std::array<DailyRewardItemView*, DayTiles> dayTiles_{};
    std::array<DailyRewardItemView*, DaySevenTiles> daySevenTiles_{};
    std::vector<DailyRewardItem> rewards_;
    Text* dayLabel_ = nullptr;
    Text* daySevenLabel_ = nullptr;
    Image* progressFill_ = nullptr;
};

}  // namespace ok
