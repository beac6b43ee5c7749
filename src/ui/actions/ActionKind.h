#pragma once
// Every action the player can take, with the word the journal writes for it and the arguments
// it reads. A new action is one value here, one row in kActionKinds and one file that makes it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/actions/IPlayerAction.h"

namespace ok {

enum class ActionKind : uint8_t {
    PlaceTower,
    UpgradeTower,
    SellTower,
    Supercharge,
    ChangeTargetMode,
    UnlockKind,
    BuyProtection,
    RetryWave,
    RetryPaid,
    RetryAdvert,
    FallBackToCheckpoint,
    Prestige,
    SkipWave,
    SwitchFastForward,
    ChangeSetting,
    ClaimWaveReward,
    ConfirmReward,
    SelectSpot,
    TapOutsideTowerPanel,
    OpenPanel,
    ClosePanel,
    SkipAdvert,
    OpenLink,
    // The chest opening and the cards panel.
    TapChest,
    ContinueChest,
    SelectCardsTab,
    PreviewCard,
    UpgradeCard,
    ClaimIdleBonus,
    WatchIdleBonusAdvert,
    // The world map.
    TravelToWorld,
    UnlockWorld,
    // The login streak's calendar: value -1 the day's tile, 0..3 a day-7 tile.
    CollectLoginReward,
    // The drone.
    TapDrone,
    CollectDroneChest,
    // The achievements popup.
    ClaimAchievement,
    ClaimChallenge,
    SelectChallengesTab,
    // The shop: a box by its size (a ChestType), the free rainbow cookies, the daily advert.
    BuyLootBox,
    TakeFreeHardCurrency,
    WatchDailyDeal,
};

struct ActionKindInfo {
    ActionKind kind;
    std::string_view word;
    uint8_t uses;  // ArgField bits
};

inline constexpr std::array<ActionKindInfo, 41> kActionKinds{{
    {ActionKind::PlaceTower, "place", kArgSpot | kArgTowerKind},
    {ActionKind::UpgradeTower, "upgrade", kArgSpot},
    {ActionKind::SellTower, "sell", kArgSpot},
    {ActionKind::Supercharge, "supercharge", kArgSpot},
    {ActionKind::ChangeTargetMode, "target", kArgSpot | kArgValue},
    {ActionKind::UnlockKind, "unlock", kArgTowerKind | kArgValue},
    {ActionKind::BuyProtection, "protect", 0},
    {ActionKind::RetryWave, "retry", 0},
    {ActionKind::RetryPaid, "retry-paid", 0},
    {ActionKind::RetryAdvert, "retry-advert", 0},
    {ActionKind::FallBackToCheckpoint, "checkpoint", 0},
    {ActionKind::Prestige, "prestige", 0},
    {ActionKind::SkipWave, "skip-wave", 0},
    {ActionKind::SwitchFastForward, "fast-forward", kArgValue},
    {ActionKind::ChangeSetting, "setting", kArgSetting},
    {ActionKind::ClaimWaveReward, "claim", 0},
    {ActionKind::ConfirmReward, "confirm", 0},
    {ActionKind::SelectSpot, "select", kArgSpot},
    {ActionKind::TapOutsideTowerPanel, "tap-outside", kArgSpot},
    {ActionKind::OpenPanel, "open", kArgPanel},
    {ActionKind::ClosePanel, "close", kArgPanel},
    {ActionKind::SkipAdvert, "skip-advert", 0},
    {ActionKind::OpenLink, "open-link", kArgValue},
    {ActionKind::TapChest, "chest-tap", 0},
    {ActionKind::ContinueChest, "chest-continue", 0},
    {ActionKind::SelectCardsTab, "cards-tab", kArgValue},
    {ActionKind::PreviewCard, "preview-card", kArgValue},
    {ActionKind::UpgradeCard, "upgrade-card", kArgValue},
    {ActionKind::ClaimIdleBonus, "claim-idle-bonus", 0},
    {ActionKind::WatchIdleBonusAdvert, "idle-bonus-advert", 0},
    {ActionKind::TravelToWorld, "travel", kArgValue},
    {ActionKind::UnlockWorld, "unlock-world", kArgValue},
    {ActionKind::CollectLoginReward, "collect-login", kArgValue},
    // The drone.
    {ActionKind::TapDrone, "tap-drone", 0},
    {ActionKind::CollectDroneChest, "drone-chest", 0},
    {ActionKind::ClaimAchievement, "claim-achievement", kArgValue},
    {ActionKind::ClaimChallenge, "claim-challenge", kArgValue},
    {ActionKind::SelectChallengesTab, "challenges-tab", kArgValue},
    {ActionKind::BuyLootBox, "shop-buy", kArgValue},
    {ActionKind::TakeFreeHardCurrency, "shop-free-hard", 0},
    {ActionKind::WatchDailyDeal, "shop-daily-deal", 0},
}};

[[nodiscard]] constexpr const ActionKindInfo& InfoOf(ActionKind kind) {
    return kActionKinds[static_cast<std::size_t>(kind)];
}
[[nodiscard]] std::optional<ActionKind> ActionKindNamed(std::string_view word);

// Upgrade kinds read by UnlockKind's value.
enum class UnlockWith : int { Pieces = 0, RainbowCookies = 1 };

}  // namespace ok
