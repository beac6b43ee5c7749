// Start the world over at wave 1 for cupcakes, once it is far enough; the battle is built again.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "meta/PrestigeProps.h"
#include "engine/SceneManager.h"
#include "waves/Waves.h"

namespace ok {
namespace {

class Prestige final : public IPlayerAction {
public:
    explicit Prestige(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        if (!PrestigeProps::CanWarp(battle_.GetWaves()->GetWaveNumber())) return Refuse(Refusal::NotOffered);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override {
        battle_.PrestigeWarpToWave1();
        SceneManager::Get().LoadScene(MainScene::Name);
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakePrestige(Battle& battle) { return std::make_unique<Prestige>(battle); }

}  // namespace ok
