#pragma once
// The answer to "can the player do this now": nothing in the way, or the one reason why not.
// The text is what a script prints and what a panel could show beside a disabled button.
#include <cstdint>
#include <string_view>

namespace ok {

enum class Refusal : uint8_t {
    None,
    NoBattle,
    NoSuchSpot,
    SpotLocked,
    SpotTaken,
    NoTower,
    UnknownKind,
    KindLocked,
    MaxNumberReached,
    AlreadyUnlocked,
    NoHardPrice,
    NotEnoughCookies,
    NotEnoughRainbowCookies,
    NotEnoughPieces,
    ProtectionFull,
    NotOffered,
    NoLostWave,
    FixedTargetMode,
    NoSuchPanel,
    PanelClosed,
    PanelMoving,
    PopupLocked,
    NothingToClaim,
    NoAdvert,
    UnknownSetting,
    UnknownLink,
    NoChestOpening,
    ChestNotDone,
    CardNotFound,
    CardNotUpgradable,
    NoSuchWorld,
    WorldLocked,
    WorldOpen,
    NoWorldKey,
    // The drone.
    NoDrone,
    DroneFalling,
    NoDroneChest,
};

[[nodiscard]] std::string_view RefusalText(Refusal refusal);

struct ActionCheck {
    Refusal refusal = Refusal::None;

    [[nodiscard]] bool Allowed() const { return refusal == Refusal::None; }
    explicit operator bool() const { return Allowed(); }
    [[nodiscard]] std::string_view Text() const { return RefusalText(refusal); }
};

inline constexpr ActionCheck kAllowed{};
[[nodiscard]] constexpr ActionCheck Refuse(Refusal why) { return ActionCheck{why}; }

}  // namespace ok
