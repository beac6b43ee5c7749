/*
 * Turns each refusal reason into a fixed English phrase. An action's Check returns an ActionCheck
 * holding one reason, and its Text method comes here for the words, so this switch is where the
 * wording of a refusal is kept.
 */
#include "ui/actions/ActionCheck.h"

namespace ok {

// The views point at string literals, so callers may keep them for as long as the program runs.
std::string_view RefusalText(Refusal refusal) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a reason added without a phrase.
    switch (refusal) {
        // An allowed check has a phrase too, so Text can be called without testing Allowed first.
        case Refusal::None: return "allowed";
        case Refusal::NoBattle: return "there is no battle";
        case Refusal::NoSuchSpot: return "there is no such tower spot";
        case Refusal::SpotLocked: return "the spot is not open yet";
        case Refusal::SpotTaken: return "a tower already stands on the spot";
        case Refusal::NoTower: return "no tower stands on the spot";
        case Refusal::UnknownKind: return "there is no such tower kind";
        case Refusal::KindLocked: return "the tower kind is still locked";
        case Refusal::MaxNumberReached: return "the most towers of that kind already stand";
        case Refusal::AlreadyUnlocked: return "the tower kind is already unlocked";
        // This kind has no such price at all; NotEnoughRainbowCookies is for a price the player
        // cannot pay.
        case Refusal::NoHardPrice: return "the tower kind cannot be unlocked with rainbow cookies";
        case Refusal::NotEnoughCookies: return "not enough cookies";
        case Refusal::NotEnoughRainbowCookies: return "not enough rainbow cookies";
        case Refusal::NotEnoughPieces: return "not enough puzzle pieces";
        case Refusal::ProtectionFull: return "the recipe protection is full";
        case Refusal::NotOffered: return "that is not offered now";
        case Refusal::NoLostWave: return "no wave has been lost";
        case Refusal::FixedTargetMode: return "the tower aims at everything and has no target mode";
        case Refusal::NoSuchPanel: return "there is no such panel";
        case Refusal::PanelClosed: return "the panel is not open";
        case Refusal::PanelMoving: return "a panel is still moving";
        case Refusal::PopupLocked: return "the popup cannot be confirmed yet";
        case Refusal::NothingToClaim: return "there is no reward to claim";
        case Refusal::NoAdvert: return "no advert can be skipped now";
        case Refusal::UnknownSetting: return "there is no such setting";
        case Refusal::UnknownLink: return "there is no such page";
        case Refusal::NoChestOpening: return "no chest is opening";
        case Refusal::ChestNotDone: return "the chest still has cards to show";
        case Refusal::CardNotFound: return "the player has no such card";
        case Refusal::CardNotUpgradable: return "the card has no level to choose";
        case Refusal::NoSuchWorld: return "there is no such world";
        case Refusal::WorldLocked: return "the world is still locked";
        case Refusal::WorldOpen: return "the world is already open";
        case Refusal::NoWorldKey: return "no world key is left";
        case Refusal::NoDrone: return "no drone is flying";
        case Refusal::DroneFalling: return "the drone is already falling";
        case Refusal::NoDroneChest: return "no drone chest is on offer";
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to Refusal.
    return "refused";
}

}  // namespace ok
