// Open a panel from a button or the recipe (settings, protection, the world map, ...).
#include "ui/actions/PanelByName.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "ui/Popup.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class OpenPanel final : public IPlayerAction {
public:
    explicit OpenPanel(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        return PanelAt(args.value) != nullptr ? kAllowed : Refuse(Refusal::NoSuchPanel);
    }

    void Apply(const ActionArgs& args) override {
        Popup* popup = PanelAt(args.value);
        // The protection shop fills itself as it opens.
        if (popup == UIManager::Get().GetProtectPanel()) {
            battle_.OnProtectPanelRequested.Invoke();
            return;
        }
        popup->Show();
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeOpenPanel(Battle& battle) { return std::make_unique<OpenPanel>(battle); }

}  // namespace ok
