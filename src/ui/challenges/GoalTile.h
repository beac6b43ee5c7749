#pragma once
// One line of the challenges popup: an achievement's or a challenge's title, its progress bar
// ("12/25", or "COMPLETE!" once reached), its reward and the button that claims it. The same
// tile serves both lists; what differs is only what it is filled with.
//
// Children by name: "AchievementTitleText", "ProgressBar" (with "Fill" and "ProgressBarText"),
// "DailyRewardItem" (the shared reward tile, whose button claims too), "RewardButton" (with
// "Price/Value" and "Price/Icon").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "meta/DailyRewardItem.h"
#include "engine/Math.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "ui/DailyRewardItemView.h"

namespace ok {

class GoalTile {
public:
    using Status = DailyRewardItemStatus;

    struct Look {
        std::string title;
        int progress = 0;
        int goal = 1;
        DailyRewardItem reward;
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
    Ref<DailyRewardItemView> item_;
};

}  // namespace ok
