// Take the reward waiting on the progress bar's icon (rainbow cookies fly from the icon).
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace ok {
namespace {

// Fallback start point for the flying cookies: half of a 1080 by 1920 area, so 1080 / 2 = 540
// across and 1920 / 2 = 960 down.
constexpr Vec2 kScreenCentre{540.0f, 960.0f};

class ClaimWaveReward final : public IPlayerAction {
public:
    explicit ClaimWaveReward(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        return battle_.GetWaveProgress().NextRewardClaimable() ? kAllowed : Refuse(Refusal::NothingToClaim);
    }

    void Apply(const ActionArgs&) override { battle_.GetWaveProgress().UiEvent_NextRewardClicked(IconCentre()); }

private:
    static Vec2 IconCentre() {
        // Scene, icon and rectangle may each be missing, so every step passes null on to the next
        // and the last line tests once. A missing icon changes only the point handed to the click
        // event; the claim still goes ahead.
        const Scene* scene = SceneManager::Get().ActiveScene();
        const GameObject* icon = scene != nullptr ? scene->Find("NextRewardButton") : nullptr;
        const auto* rect = icon != nullptr ? icon->GetComponent<RectTransform>() : nullptr;
        return rect != nullptr ? rect->CanvasRect().Center() : kScreenCentre;
    }

    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeClaimWaveReward(Battle& battle) { return std::make_unique<ClaimWaveReward>(battle); }

}  // namespace ok
