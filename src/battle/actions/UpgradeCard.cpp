// The card preview's upgrade button (value: the card's code): the next level the copies allow.
#include "battle/actions/CardActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "cards/CardsManager.h"
#include "meta/ChallengesManager.h"
#include "ui/UiSound.h"

namespace ok {
namespace {

class UpgradeCard final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        const std::optional<CardType> card = CardType::FromCode(args.value);
        // An unknown code and a card with no copies get the same refusal. The empty optional is
        // tested first, which makes the dereferences here and on the next line valid.
        if (!card || CardsManager::Get().GetCardCount(*card) <= 0) return Refuse(Refusal::CardNotFound);
        if (card->Category() == CardCategory::Currency || !CardsManager::Get().CanUpgrade(*card)) return Refuse(Refusal::CardNotUpgradable);
        return kAllowed;
    }
    void Apply(const ActionArgs& args) override {
        // The code is decoded again without a test, which holds only after Check has accepted it.
        // When the upgrade fails, the challenge progress, both sounds and the panel refresh are
        // all skipped.
        if (!CardsManager::Get().UpgradeCard(*CardType::FromCode(args.value))) return;
        ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::UpgradeCard);
        UiSound::Play("PurchaseSound");
        UiSound::Play("BoostSound");
        if (CardsPanel* panel = OpenCardsPanel()) panel->Refresh();
    }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeUpgradeCard(Battle&) { return std::make_unique<UpgradeCard>(); }

}  // namespace ok
