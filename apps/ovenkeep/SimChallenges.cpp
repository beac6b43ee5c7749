/*
 * Claims waiting goal rewards by opening the popup, walking its two lists by index and pressing
 * the reward button of each claimable entry, counting only the presses that succeed.
 */
#include "SimChallenges.h"

#include "SimHands.h"

#include <string>

#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "ui/challenges/ChallengesPanel.h"

namespace ok::app {

std::optional<int> SimChallenges::Collect(SimHands& hands) {
    const AchievementManager& achievements = AchievementManager::Get();
    const ChallengesManager& challenges = ChallengesManager::Get();
    if (!achievements.AnyUnlocked() && !challenges.AnyClaimable()) return 0;
    if (!hands.PressButton("AchievementsButton")) return std::nullopt;
    hands.WaitForPanels();
    const ChallengesPanel* panel = ChallengesPanel::Find();
    if (panel == nullptr || !panel->IsOpen()) return std::nullopt;

    int claimed = 0;
    const auto& dayGoals = challenges.Challenges();
    for (std::size_t i = 0; i < dayGoals.size(); ++i) {
        // The tile's name is built from the index, so the tiles must be numbered in the order of
        // this list.
        if (ChallengesManager::Claimable(dayGoals[i]) && hands.PressButton("ChallengeTile" + std::to_string(i) + "/RewardButton")) {
            ++claimed;
        }
    }
    // Asked again because the check at the top also passes when only challenges wait.
    if (achievements.AnyUnlocked() && hands.PressButton("ChallengesPanel/AchievementsTab")) {
        hands.Wait(1);
        const auto& goals = achievements.Achievements();
        for (std::size_t i = 0; i < goals.size(); ++i) {
            if (AchievementManager::Claimable(goals[i]) && hands.PressButton("AchievementTile" + std::to_string(i) + "/RewardButton")) {
                ++claimed;
            }
        }
    }
    // The result is ignored: rewards already claimed count even if the popup stays open.
    hands.PressButton("ChallengesPanel/CloseButton");
    hands.WaitForPanels();
    return claimed;
}

}  // namespace ok::app
