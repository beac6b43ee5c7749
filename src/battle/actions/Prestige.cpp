// Start the world over at wave 1 for cupcakes, once it is far enough; the battle is built again.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "meta/PrestigeProps.h"
#include "engine/GameObject.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok {
namespace {

class Prestige final : public IPlayerAction {
public:
    explicit Prestige(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        // Uses the wave reached now, so it must be asked before Apply, which warps the battle back
        // to wave 1.
        if (!PrestigeProps::CanWarp(battle_.GetWaves()->GetWaveNumber())) return Refuse(Refusal::NotOffered);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override {
        battle_.PrestigeWarpToWave1();
        UIManager& ui = UIManager::Get();
        // Either popup may be absent or already hidden, so each is tested on its own. Both are
        // hidden without their animation, since the scene is about to be reloaded.
        if (Popup* map = ui.GetWorldSelectPanel(); map != nullptr && map->IsVisible()) map->HideWithoutTriggeringAnimation();
        if (Popup* confirmation = ui.GetPrestigeConfirmation(); confirmation != nullptr && confirmation->IsVisible()) {
            confirmation->HideWithoutTriggeringAnimation();
        }
        // Comes last: the warp has already been made and the popups put away by the time the scene
        // is asked to load again.
        battle_.ReloadScene(true);
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakePrestige(Battle& battle) { return std::make_unique<Prestige>(battle); }

}  // namespace ok
