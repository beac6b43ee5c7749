// Close an open panel the way its close button, a tap outside it or the back key does.
#include "ui/actions/PanelByName.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "ui/Popup.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class ClosePanel final : public IPlayerAction {
public:
    explicit ClosePanel(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        const Popup* popup = PanelAt(args.value);
        if (popup == nullptr) return Refuse(Refusal::NoSuchPanel);
        // The away earnings are left only through their own Continue.
        if (popup == UIManager::Get().GetIdleBonusPanel()) return Refuse(Refusal::NotOffered);
        return popup->IsOpen() ? kAllowed : Refuse(Refusal::PanelClosed);
    }

    void Apply(const ActionArgs& args) override {
        Popup* popup = PanelAt(args.value);
        popup->Dismiss();
        // Closing the paid retry returns to the lose panel's choices, even when the panel could
        // not hide at once.
        if (popup == UIManager::Get().GetTryAgainPanel() && battle_.GetTryAgainState().visible) battle_.UIEvent_TryAgainClose();
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeClosePanel(Battle& battle) { return std::make_unique<ClosePanel>(battle); }

}  // namespace ok
