// Jump ten waves ahead for rainbow cookies, offered once the wave ten ahead has been reached;
// the battle is built again there.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "economy/Wallet.h"
#include "engine/SceneManager.h"

namespace ok {
namespace {

class SkipWave final : public IPlayerAction {
public:
    explicit SkipWave(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        if (!battle_.SkipWaveOffered()) return Refuse(Refusal::NotOffered);
        if (!Wallet::CanPay(Currency::Hard, Battle::skipWavesHardCost)) return Refuse(Refusal::NotEnoughRainbowCookies);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override {
        if (battle_.SkipWave()) SceneManager::Get().LoadScene(MainScene::Name);
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSkipWave(Battle& battle) { return std::make_unique<SkipWave>(battle); }

}  // namespace ok
