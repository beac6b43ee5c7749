/*
 * Declares one factory for each thing a player can do in a battle. A factory hands its caller sole
 * ownership of an IPlayerAction, whose Check answers with kAllowed or a reason for refusal and
 * whose Apply carries the action out. Check changes nothing and should be asked immediately before
 * Apply, because many Apply methods use a spot, panel or drone without testing for null again.
 * Actions that keep the battle hold it by reference, so it must outlive them.
 */
#pragma once
// The makers of the actions, one file each; the registry (Actions.cpp) calls them in the order
// of ActionKind.
#include <memory>

#include "ui/actions/IPlayerAction.h"

namespace ok {

// A forward declaration is enough, since the factories only take a reference; files that call into
// the battle include its full header.
class Battle;

std::unique_ptr<IPlayerAction> MakePlaceTower(Battle& battle);
std::unique_ptr<IPlayerAction> MakeUpgradeTower(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSellTower(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSupercharge(Battle& battle);
std::unique_ptr<IPlayerAction> MakeChangeTargetMode(Battle& battle);
std::unique_ptr<IPlayerAction> MakeUnlockKind(Battle& battle);
std::unique_ptr<IPlayerAction> MakeBuyProtection(Battle& battle);
// This one answers the lose panel, while the paid and advert retries below are accepted only when
// the try-again state is visible.
std::unique_ptr<IPlayerAction> MakeRetryWave(Battle& battle);
std::unique_ptr<IPlayerAction> MakeRetryPaid(Battle& battle);
std::unique_ptr<IPlayerAction> MakeRetryAdvert(Battle& battle);
std::unique_ptr<IPlayerAction> MakeFallBackToCheckpoint(Battle& battle);
std::unique_ptr<IPlayerAction> MakePrestige(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSkipWave(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSwitchFastForward(Battle& battle);
std::unique_ptr<IPlayerAction> MakeChangeSetting(Battle& battle);
std::unique_ptr<IPlayerAction> MakeClaimWaveReward(Battle& battle);
// Takes the battle only to share the common signature; the action works through the UI manager
// alone.
std::unique_ptr<IPlayerAction> MakeConfirmReward(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSelectSpot(Battle& battle);
std::unique_ptr<IPlayerAction> MakeTapOutsideTowerPanel(Battle& battle);
std::unique_ptr<IPlayerAction> MakeOpenPanel(Battle& battle);
std::unique_ptr<IPlayerAction> MakeClosePanel(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSkipAdvert(Battle& battle);
std::unique_ptr<IPlayerAction> MakeOpenLink(Battle& battle);
std::unique_ptr<IPlayerAction> MakeTapChest(Battle& battle);
std::unique_ptr<IPlayerAction> MakeContinueChest(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSelectCardsTab(Battle& battle);
std::unique_ptr<IPlayerAction> MakePreviewCard(Battle& battle);
std::unique_ptr<IPlayerAction> MakeUpgradeCard(Battle& battle);
std::unique_ptr<IPlayerAction> MakeClaimIdleBonus(Battle& battle);
std::unique_ptr<IPlayerAction> MakeWatchIdleBonusAdvert(Battle& battle);
std::unique_ptr<IPlayerAction> MakeTravelToWorld(Battle& battle);
std::unique_ptr<IPlayerAction> MakeUnlockWorld(Battle& battle);
std::unique_ptr<IPlayerAction> MakeCollectLoginReward(Battle& battle);
// The drone.
std::unique_ptr<IPlayerAction> MakeTapDrone(Battle& battle);
std::unique_ptr<IPlayerAction> MakeCollectDroneChest(Battle& battle);
std::unique_ptr<IPlayerAction> MakeClaimAchievement(Battle& battle);
std::unique_ptr<IPlayerAction> MakeClaimChallenge(Battle& battle);
std::unique_ptr<IPlayerAction> MakeSelectChallengesTab(Battle& battle);
// The shop.
std::unique_ptr<IPlayerAction> MakeBuyLootBox(Battle& battle);
std::unique_ptr<IPlayerAction> MakeTakeFreeHardCurrency(Battle& battle);
std::unique_ptr<IPlayerAction> MakeWatchDailyDeal(Battle& battle);

}  // namespace ok
