// A tap on a found card of the cards panel (value: the card's code) opens its preview.
#include "battle/actions/CardActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "cards/CardsManager.h"

namespace ok {
namespace {

class PreviewCard final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        if (OpenCardsPanel() == nullptr) return Refuse(Refusal::PanelClosed);
        const std::optional<CardType> card = CardType::FromCode(args.value);
        return card && CardsManager::Get().GetCardCount(*card) > 0 ? kAllowed : Refuse(Refusal::CardNotFound);
    }
    void Apply(const ActionArgs& args) override { OpenCardsPanel()->OpenPreview(*CardType::FromCode(args.value)); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakePreviewCard(Battle&) { return std::make_unique<PreviewCard>(); }

}  // namespace ok
