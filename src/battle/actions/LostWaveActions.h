#pragma once
// The common start of the answers to a lost wave.
#include "ui/actions/IPlayerAction.h"
#include "battle/Battle.h"
#include "ui/UIManager.h"

namespace ok {

class LostWaveAction : public IPlayerAction {
public:
    explicit LostWaveAction(Battle& battle) : battle_(battle) {}

protected:
    // The lose panel (or, with tryAgain, the paid-retry panel) waits for an answer; a choice
    // made while a panel still opens could not close it behind the choice.
    [[nodiscard]] ActionCheck CheckAsked(bool tryAgain) const {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        const bool asked = tryAgain ? battle_.GetTryAgainState().visible : battle_.GetLoseState().visible;
        if (!asked) return Refuse(tryAgain ? Refusal::NotOffered : Refusal::NoLostWave);
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        return kAllowed;
    }

    Battle& battle_;
};

}  // namespace ok
