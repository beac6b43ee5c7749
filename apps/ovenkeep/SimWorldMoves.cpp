/*
 * Decides whether a stuck bot should prestige, travel or stay, and carries that out on the world
 * map. WorldMoveViewOf copies the battle's state into a plain view, ChooseWorldMove decides from
 * that view alone, and CarryOut presses the buttons. After a successful move the caller still has
 * to run frames until the new scene is there.
 */
#include "SimWorldMoves.h"

#include "SimHands.h"

#include "battle/Battle.h"
#include "battle/WorldSelect.h"
#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "waves/Waves.h"

namespace ok::app {

WorldMove ChooseWorldMove(const WorldMoveView& v) {
    // The 100 keeps the divisor above zero with no cupcakes held. A reward of 30 on top of 100
    // gives 30 / 200 = 0.15, enough to prestige; 15 gives 0.075, which is not.
    const double gain = static_cast<double>(v.prestigeReward) / (100.0 + static_cast<double>(v.cupcakes));
    if (v.canWarp && gain >= kPrestigeMinimumGain) return {WorldMove::Kind::Prestige, v.world};
    const int next = v.world + 1;
    // The range test must come first, as it guards the index into unlocked when the bot is in the
    // last world.
    if (next < kWorldCount && (v.unlocked[static_cast<std::size_t>(next)] || v.availableKeys > 0)) {
        return {WorldMove::Kind::Travel, next};
    }
    return {};
}

WorldMoveView WorldMoveViewOf(const Battle& battle) {
    WorldMoveView v;
    v.world = WorldSetup::WorldIndex();
    v.waveIndex = battle.GetCurrentWave() - 1;
    v.canWarp = PrestigeProps::CanWarp(v.waveIndex);
    // Without a manager the defaults stay: no reward, no keys and nothing unlocked, so
    // ChooseWorldMove picks no move.
    if (const WorldManager* worlds = battle.GetWorldManager()) {
        v.prestigeReward = worlds->GetCupcakeReward(v.waveIndex);
        v.cupcakes = worlds->GetCupcakesCount(v.world);
        v.availableKeys = worlds->GetAvailableKeys();
        for (int i = 0; i < kWorldCount; ++i) v.unlocked[static_cast<std::size_t>(i)] = worlds->IsWorldUnlocked(i);
    }
    return v;
}

namespace {

bool PressMoveButtons(const WorldMove& move, const Battle& battle, SimHands& hands) {
    hands.WaitForPanels();
    if (move.kind == WorldMove::Kind::Prestige) {
        if (!hands.Press("WorldSelect/PrestigeButton")) return false;
        hands.WaitForPanels();
        return hands.Press("PrestigeConfirmation/PrestigeButton");
    }
    const WorldSelect* map = battle.GetWorldSelect();
    // The guard ends the loop when presses do not turn the page. Paging only goes forward, so a
    // map already past the target fails the check below.
    for (int guard = 0; map != nullptr && map->Page() < move.world && guard < WorldSelect::PageCount; ++guard) {
        hands.Press("WorldSelect/NextPageButton");
    }
    if (map == nullptr || map->Page() != move.world) return false;
    if (!battle.GetWorldManager()->IsWorldUnlocked(move.world) && !hands.Press("WorldSelect/UnlockButton")) return false;
    return hands.Press("WorldSelect/TravelButton");
}

}  // namespace

bool CarryOut(const WorldMove& move, const Battle& battle, SimHands& hands) {
    if (move.kind == WorldMove::Kind::None || !hands.Press("WorldMapButton")) return false;
    if (PressMoveButtons(move, battle, hands)) return true;
    hands.WaitForPanels();
    // How far the move got is not known here, so both closes are tried, the confirmation before
    // the map, and their results are ignored.
    hands.Press("PrestigeConfirmation/CloseButton");
    hands.WaitForPanels();
    hands.Press("WorldSelect/CloseButton");
    hands.WaitForPanels();
    return false;
}

bool TakePrestigeGreeting(SimHands& hands) {
    hands.WaitForPanels();
    return hands.Press("PrestigeCompletePanel/ContinueButton");
}

std::string WorldMoveName(const WorldMove& move) {
    switch (move.kind) {
        case WorldMove::Kind::Prestige: return "prestige";
        case WorldMove::Kind::Travel: return "travel";
        case WorldMove::Kind::None: break;
    }
    return "none";
}

}  // namespace ok::app
