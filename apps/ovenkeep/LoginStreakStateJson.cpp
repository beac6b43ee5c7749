/*
 * Builds a JSON snapshot of the login streak from two sources: the manager, for the day and what
 * has been collected, and the calendar panel, for what can be pressed. Without a manager the whole
 * result is null; without a visible calendar only the "calendar" entry is.
 */
#include "LoginStreakStateJson.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "meta/LoginStreakManager.h"
#include "ui/DailyRewardItemView.h"
#include "ui/challenges/LoginStreakPanel.h"

namespace ok::app {

using nlohmann::json;

json LoginStreakState() {
    const LoginStreakManager* streak = LoginStreakManager::Find();
    if (streak == nullptr) return nullptr;
    json daySeven = json::array();
    // One boolean per day-seven reward, placed at the reward's index.
    for (int k = 0; k < LoginStreakManager::DaySevenRewards; ++k) daySeven.push_back(streak->CollectedToday(k));
    json state{{"day", streak->GetDay()},
               {"collected_today", streak->CollectedToday()},
               {"day_seven", daySeven},
               {"new_day", streak->IsNewDay()},
               {"waiting", streak->WaitingForServer()},
               {"reward_waiting", LoginStreakPanel::UpdateLoginStreak()},
               {"collected", streak->CollectedThisSession()}};
    const LoginStreakPanel* calendar = LoginStreakPanel::Current();
    // A panel that exists but is inactive in the scene is reported the same way as no panel.
    if (calendar == nullptr || !calendar->GetGameObject().ActiveInHierarchy()) {
        state["calendar"] = nullptr;
        return state;
    }
    // The tiles that can be pressed now, by name.
    json claimable = json::array();
    // Day tiles come first and day-seven tiles after them, each in index order.
    for (int i = 0; i < LoginStreakPanel::DayTiles; ++i) {
        if (calendar->DayTile(i).IsClaimable()) claimable.push_back(calendar->DayTile(i).GetGameObject().Name());
    }
    for (int k = 0; k < LoginStreakPanel::DaySevenTiles; ++k) {
        if (calendar->DaySevenTile(k).IsClaimable()) claimable.push_back(calendar->DaySevenTile(k).GetGameObject().Name());
    }
    state["calendar"] = {{"label", calendar->DayLabel() != nullptr ? calendar->DayLabel()->value : std::string()},
                         {"claimable", claimable}};
    return state;
}

}  // namespace ok::app
