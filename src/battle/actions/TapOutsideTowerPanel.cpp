// A tap beside the open tower panel: on another tower it opens that one's panel, elsewhere it
// closes the panel (and on an empty spot opens the buy panel). The spot is the one under the
// pointer, -1 for none.
#include "battle/actions/ActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "battle/TowerPanelsFlow.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class TapOutsideTowerPanel final : public IPlayerAction {
public:
    explicit TapOutsideTowerPanel(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (!battle_.Initialized() || Flow() == nullptr) return Refuse(Refusal::NoBattle);
        const UpgradeSellTower* panel = UIManager::Get().GetUpgradeSellTower();
        if (panel == nullptr || !panel->IsVisible()) return Refuse(Refusal::PanelClosed);
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        if (args.spot >= 0 && SpotOf(battle_, args.spot) == nullptr) return Refuse(Refusal::NoSuchSpot);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override { Flow()->UpgradePanel_OnClickedOutside(SpotOf(battle_, args.spot)); }

private:
    // Held once found: searching the scene for it at every tap was a quarter of a simulated run.
    TowerPanelsFlow* Flow() const {
        if (TowerPanelsFlow* held = flow_.Get()) return held;
        Scene* scene = battle_.IsAttached() ? battle_.GetGameObject().GetScene() : nullptr;
        flow_ = scene != nullptr ? scene->FindComponent<TowerPanelsFlow>(true) : nullptr;
        return flow_.Get();
    }

    Battle& battle_;
    mutable Ref<TowerPanelsFlow> flow_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeTapOutsideTowerPanel(Battle& battle) {
    return std::make_unique<TapOutsideTowerPanel>(battle);
}

}  // namespace ok
