#pragma once
// The common start of the actions on a standing tower: the battle, and the tower on the spot.
#include "battle/actions/ActionTargets.h"
#include "ui/actions/IPlayerAction.h"
#include "battle/Battle.h"

namespace ok {

class TowerAction : public IPlayerAction {
public:
    explicit TowerAction(Battle& battle) : battle_(battle) {}

protected:
    [[nodiscard]] ActionCheck CheckTower(const ActionArgs& args) const {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        if (SpotOf(battle_, args.spot) == nullptr) return Refuse(Refusal::NoSuchSpot);
        if (TowerOn(battle_, args.spot) == nullptr) return Refuse(Refusal::NoTower);
        return kAllowed;
    }
    [[nodiscard]] Tower& TheTower(const ActionArgs& args) const { return *TowerOn(battle_, args.spot); }

    Battle& battle_;
};

}  // namespace ok
