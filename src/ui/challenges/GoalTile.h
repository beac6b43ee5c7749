#pragma once
// One line of the challenges popup: an achievement's or a challenge's title, its progress bar
// ("12/25", or "COMPLETE!" once reached), its reward and the button that claims it. The same
// tile serves both lists; what differs is only what it is filled with.
//
// Children by name: "AchievementTitleText", "ProgressBar" (with "Fill" and "ProgressBarText"),
// "DailyRewardItem" (the reward's picture, with "Icon" and "CollectedMark"), "RewardButton"
// (with "Price/Value" and "Price/Icon").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/Types.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace ok {

class GameObject;

class GoalTile {
public:
    // How the reward shows: taken, out of reach, or waiting to be claimed.
    enum class Status : int { Collected = 0, Unavailable = 1, Current = 2 };

    struct Look {
        std::string title;
        int progress = 0;
        int goal = 1;
        ItemType rewardType = ItemType::HardCurrency;
        std::uint64_t rewardAmount = 0;
        Status status = Status::Unavailable;
        bool claimable = false;  // the reward button can be pressed
        Color background = Color::White();
    };

    // A tile under parent, centred at position (canvas units); a press of its reward button
    // calls onClaim.
    static GoalTile Build(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::function<void()> onClaim);

    void Fill(const Look& look);
    // "12/25" below the goal, "COMPLETE!" at it.
    [[nodiscard]] static std::string ProgressText(int progress, int goal);
    // Where a claimed reward flies from (canvas units), or nothing when the tile is gone.
    [[nodiscard]] std::optional<Vec2> Centre() const;

private:
    ObjectRef root_;
};

}  // namespace ok
