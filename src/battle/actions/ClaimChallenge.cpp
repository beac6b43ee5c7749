// A challenge tile's reward (value: the challenge's place in the list): once per day, when its
// goal is reached. Rainbow cookies fly from the tile; cupcakes go to the world being played.
#include "battle/Battle.h"
#include "battle/ChestGrants.h"
#include "battle/actions/GoalActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "economy/CoinsManager.h"
#include "meta/ChallengesManager.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "platform/Log.h"

namespace ok {
namespace {

class ClaimChallenge final : public IPlayerAction {
public:
    explicit ClaimChallenge(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        if (OpenChallengesPanel() == nullptr) return Refuse(Refusal::PanelClosed);
        const auto& challenges = ChallengesManager::Get().Challenges();
        if (args.value < 0 || static_cast<std::size_t>(args.value) >= challenges.size()) return Refuse(Refusal::NotOffered);
        return ChallengesManager::Claimable(challenges[static_cast<std::size_t>(args.value)]) ? kAllowed
                                                                                              : Refuse(Refusal::NothingToClaim);
    }

    void Apply(const ActionArgs& args) override {
        const auto index = static_cast<std::size_t>(args.value);
        // Marked claimed (and saved) before anything is paid: a crash in between loses this
        // reward rather than paying it twice.
        const std::optional<ChallengesManager::Reward> reward = ChallengesManager::Get().ClaimReward(index);
        if (!reward) return;
        ChallengesPanel& panel = *OpenChallengesPanel();
        const Vec2 from = panel.ChallengeTileCentre(index);
        CoinsManager& coins = CoinsManager::Get();
        switch (reward->itemType) {
            case ItemType::HardCurrency: coins.AddHardCoins(from, reward->amount); break;
            case ItemType::Cupcakes:
                if (WorldManager* worlds = battle_.GetWorldManager()) {
                    worlds->AddCupcakes(WorldSetup::WorldIndex(), static_cast<int>(reward->amount));
                    coins.AnimateCupcakesCollect(from, reward->amount, 1.0f, 1.0f);
                }
                break;
            case ItemType::Chest:
                panel.HideWithoutTriggeringAnimation();
                panel.TabOnNextShow = 0;
                ChestGrants::Grant(static_cast<ChestType>(reward->subType), WorldSetup::World(), ChestSource::ChallengesPanel);
                break;
            default: Log::Warning("No reward."); break;
        }
        panel.UpdateChallengeInfo();
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeClaimChallenge(Battle& battle) { return std::make_unique<ClaimChallenge>(battle); }

}  // namespace ok
