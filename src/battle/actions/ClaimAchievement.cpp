// An achievement tile's reward button (value: the achievement's place in the list): its rainbow
// cookies fly from the tile and it starts again at zero.
#include "battle/actions/GoalActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "economy/CoinsManager.h"
#include "meta/AchievementManager.h"

namespace ok {
namespace {

class ClaimAchievement final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        if (OpenChallengesPanel() == nullptr) return Refuse(Refusal::PanelClosed);
        const auto& achievements = AchievementManager::Get().Achievements();
        if (args.value < 0 || static_cast<std::size_t>(args.value) >= achievements.size()) return Refuse(Refusal::NotOffered);
        return AchievementManager::Claimable(achievements[static_cast<std::size_t>(args.value)]) ? kAllowed
                                                                                                : Refuse(Refusal::NothingToClaim);
    }
    void Apply(const ActionArgs& args) override {
        const auto index = static_cast<std::size_t>(args.value);
        const std::optional<std::uint64_t> reward = AchievementManager::Get().ClaimReward(index);
        if (!reward) return;
        ChallengesPanel& panel = *OpenChallengesPanel();
        CoinsManager::Get().AddHardCoins(panel.AchievementTileCentre(index), *reward);
        panel.UpdateAchievementInfo();
    }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeClaimAchievement(Battle&) { return std::make_unique<ClaimAchievement>(); }

}  // namespace ok
