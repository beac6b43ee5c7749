#pragma once
// The buy panel, opened by tapping an empty tower spot: every tower kind in a list, which of
// them can be bought, the detail area of the highlighted kind (name, card levels, puzzle
// pieces) and the unlock of a locked kind with pieces or rainbow cookies. The purchase itself
// is the battle's (buyButtonCallback); this panel does not check money.
#include <array>
#include <functional>
#include <string>

#include "config/Types.h"
#include "engine/Tweens.h"
#include "ui/Popup.h"

namespace ok {

class Button;
class GameObject;
class Text;
class TowerIcon;
class TowerUnlocksManager;
class Waves;
class WorldManager;

class NewBuyTower : public Popup {
public:
    static constexpr std::string_view ShowBuyTowerKey = "ShowBuyTower";
    static constexpr int kMaxCardLevelTotal = 150;
    static constexpr float kScrollDelay = 0.5f;
    static constexpr float kScrollSpeed = 3.5f;
    // How far the list travels from its bottom to its top (canvas pixels).
    static constexpr float kScrollTravel = 70.0f;
    static constexpr std::size_t kIconCount = kTowerTypeCount - 1;  // the retired kind has none

    std::function<void(TowerType)> buyButtonCallback;
    // The player's unlock of a kind (with rainbow cookies when the flag is set); true when it
    // went through. Unset: the panel unlocks through the unlocks manager itself.
    std::function<bool(TowerType, bool)> unlockButtonCallback;

    // waves: the battle's, for the figures against the wave being played (may be null).
    void Init(WorldManager* worldManager, TowerUnlocksManager* towerUnlocksManager, const Waves* waves = nullptr);

    void Awake() override;
    void Show() override;

    void UIEvent_TowerIconClicked(TowerIcon* icon);
    void UIEvent_BuyButton();
    void UIEvent_UnlockButtonPuzzlePieces();
    void UIEvent_UnlockButtonRainbowCookies();
    void UiEvent_CloseButtonPressed();

    // The detail area of the highlighted kind, and the list.
    void ResetScrollTextAndGlow();
    void GrayOutUnclaimedTowers();
    // Every frame with the real frame time.
    void UpdateAutoScroll(float realDt);

    // --- Read by the battle and tests ---
    [[nodiscard]] TowerIcon* HighlightedTowerIcon() const { return highlightedTowerIcon; }
    [[nodiscard]] TowerIcon* IconOf(TowerType type) const;
    [[nodiscard]] bool AutoScroll() const { return autoScroll; }
    [[nodiscard]] float ScrollPosition() const { return scrollPosition_; }
    [[nodiscard]] bool BuyButtonPulsing() const { return pulse_.IsActive(); }

private:
    void Unlock(bool withRainbowCookies);
    struct Quantities {
        bool unlocked = false;
        int placed = 0;
        int max = 0;
        int owned = 0;
        int needed = 0;
        int rc = 0;
        int total = 0;
    };
    [[nodiscard]] Quantities QuantitiesOf(TowerType kind) const;
    void OnBecameVisible();
    void BuildIcons();
    void ApplyScroll();
    void SetButtonShown(GameObject* button, bool shown);

    WorldManager* worldManager = nullptr;
    TowerUnlocksManager* towerUnlocksManager = nullptr;
    TowerIcon* highlightedTowerIcon = nullptr;
    std::array<TowerIcon*, kIconCount> icons{};
    bool autoScroll = true;
    float scrollDelay = kScrollDelay;
    float scrollPosition_ = 1.0f;
    bool wired_ = false;
    TweenHandle pulse_;

    GameObject* closeButton_ = nullptr;
    GameObject* buyButton_ = nullptr;
    Text* buyPrice_ = nullptr;
    GameObject* unlockHardButton_ = nullptr;
    GameObject* unlockPiecesButton_ = nullptr;
    GameObject* buySection = nullptr;
    GameObject* listContent_ = nullptr;
    Vec2 listRest_{};
    Text* levelText = nullptr;
    Text* puzzlePiecesCountText = nullptr;
    Text* buyHardPrice = nullptr;
    Text* unlockPiecesPrice = nullptr;
    Text* towerNameText = nullptr;
    Text* towerShortDescriptionText = nullptr;
    Text* towerStatsText_ = nullptr;
    const Waves* waves_ = nullptr;
};

}  // namespace ok
