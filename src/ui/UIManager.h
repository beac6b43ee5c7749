#pragma once
// Keeps every popup of the battle scene in one registry: which dismissable popups are open (a
// tap outside closes the topmost), the blur behind open popups, the battle's two questions
// (does the interface pause the game, is a modal panel visible), the selected tower, and the
// reward popups the player has already confirmed ("ui_state").
//
// One instance for the app; Init rebinds it to each new battle scene's panels. Panels are held
// by weak references, so nothing here outlives the scene that owns them.
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ObjectRef.h"
#include "towers/TowerHandle.h"
#include "ui/Popup.h"

namespace ok {

class CancelClickCatcher;
class GameObject;
class InfoPopup;
class NewBuyTower;
class Tower;
class TowersController;
class UpgradeSellTower;

class UIManager {
public:
    static constexpr float blurDuration = 0.125f;
    // The object names of the registry, in registration order (the chest view follows them).
    static constexpr std::array<std::string_view, 25> PanelNames{
        "PiggyIndicator",   "NewBuyTower",      "UpgradeSellTower",      "LoseGame",      "TryAgainPanel",
        "FastForwardPopup", "DebugPanel",       "CardsPanel",            "ChallengesPanel", "ShopPanel",
        "RewardPopup",      "RatingsPopup",     "WorldSelect",           "PrestigeConfirmation", "SettingsPanel",
        "StatsPanel",       "IdleBonusPanel",   "UpdateAppPanel",        "SpecialEventPanel", "RefundPanel",
        "DronePanel",       "LoginStreakPanel", "PrestigeCompletePanel", "ProtectPanel",  "InfoPopup"};

    struct ConfirmedRewardPopup {
        int worldIndex = 0;
        int wave = 0;
        bool operator==(const ConfirmedRewardPopup&) const = default;
    };

    // Made on first use; loads the confirmed reward popups.
    static UIManager& Get();
    // Forgets the instance (tests); the next Get() makes a fresh one.
    static void Reset();

    UIManager();

    // Once per battle scene. The dimmer is kept but not used; the chest view joins the registry
    // last. Panels are found by name under panelContainer.
    void Init(GameObject& panelContainer, CancelClickCatcher& cancelCatcher, GameObject* backgroundDimmer,
              TowersController* towersController, Popup* chestView);

    // --- The battle's questions ---
    [[nodiscard]] bool UIShouldPauseGame() const;
    [[nodiscard]] bool ModalPanelVisible() const;
    [[nodiscard]] bool IsPopupVisible() const;
    [[nodiscard]] bool IsPopupAnimating() const;

    void HideAllPanels();
    void HideAllPanelsWithAnimation();

    void SetSelectedTower(Tower* tower);
    void ClearSelectedTower();
    [[nodiscard]] Tower* GetSelectedTower() const { return selectedTower.Get(); }

    // Once per frame, paused or not: the selected tower's panel, the target selector, the buy
    // list's scroll, a held upgrade button and the blur.
    void UpdateGamePanels();

    void NotifyRewardPopupConfirmation(int worldIndex, int wave);
    [[nodiscard]] bool WasRewardPopoupConfirmed(int worldIndex, int wave) const;
    void ResetUiPersistentState();
    [[nodiscard]] const std::vector<ConfirmedRewardPopup>& ConfirmedRewardPopups() const { return confirmedRewardPopups; }

    void ShowInfoPopup(std::string_view title, std::string_view text);

    // The tap outside the open popups.
    void CancelCatcher_Clicked();
    // A player's close of a popup (its close button, a tap outside): carried out by the close
    // handler when one is set (the player's actions), else the popup is dismissed here.
    void RequestClose(Popup& popup);
    void SetCloseHandler(std::function<void(Popup&)> handler) { closeHandler_ = std::move(handler); }
    // The same for a player's opening of a panel from another one.
    void RequestOpen(Popup& popup);
    void SetOpenHandler(std::function<void(Popup&)> handler) { openHandler_ = std::move(handler); }

    // --- The registry ---
    [[nodiscard]] std::size_t PopupCount() const { return popups.size(); }
    [[nodiscard]] Popup* PopupAt(std::size_t index) const { return popups[index].Get(); }
    // The open dismissable popups; the first is the one a tap outside closes.
    [[nodiscard]] std::vector<Popup*> ActivePopups() const;
    [[nodiscard]] float BlurAmount() const;
    [[nodiscard]] bool ShouldBlur() const { return shouldBlur; }

    // --- Panels ---
    [[nodiscard]] Popup* GetPiggyIndicator() const { return piggyIndicator.Get(); }
    [[nodiscard]] NewBuyTower* GetBuyTower() const;
    [[nodiscard]] UpgradeSellTower* GetUpgradeSellTower() const;
    [[nodiscard]] Popup* GetFastForwardPopup() const { return fastForwardPopup.Get(); }
    [[nodiscard]] Popup* GetLoseGame() const { return loseGame.Get(); }
    [[nodiscard]] Popup* GetTryAgainPanel() const { return tryAgainPanel.Get(); }
    [[nodiscard]] Popup* GetDebugPanel() const { return debugPanel.Get(); }
    [[nodiscard]] Popup* GetCardsPanel() const { return cardsPanel.Get(); }
    [[nodiscard]] Popup* GetChallengesPanel() const { return challengesPanel.Get(); }
    [[nodiscard]] Popup* GetShopPanel() const { return shopPanel.Get(); }
    [[nodiscard]] Popup* GetRewardPopup() const { return rewardPopup.Get(); }
    [[nodiscard]] Popup* GetRatingsPopup() const { return ratingsPopup.Get(); }
    [[nodiscard]] Popup* GetWorldSelectPanel() const { return worldSelectPanel.Get(); }
    [[nodiscard]] Popup* GetPrestigeConfirmation() const { return prestigeConfirmation.Get(); }
    [[nodiscard]] Popup* GetSettingsPanel() const { return settingsPanel.Get(); }
    [[nodiscard]] Popup* GetStatsPanel() const { return statsPanel.Get(); }
    [[nodiscard]] Popup* GetIdleBonusPanel() const { return idleBonusPanel.Get(); }
    [[nodiscard]] Popup* GetUpdateAppPanel() const { return updateAppPanel.Get(); }
    [[nodiscard]] Popup* GetSpecialEventPanel() const { return specialEventPanel.Get(); }
    [[nodiscard]] Popup* GetRefundPanel() const { return refundPanel.Get(); }
    [[nodiscard]] Popup* GetDronePanel() const { return dronePanel.Get(); }
    [[nodiscard]] Popup* GetLoginStreakPanel() const { return loginStreakPanel.Get(); }
    [[nodiscard]] Popup* GetPrestigeCompletePanel() const { return prestigeCompletePanel.Get(); }
    [[nodiscard]] Popup* GetProtectPanel() const { return protectPanel.Get(); }
    [[nodiscard]] InfoPopup* GetInfoPopup() const;
    [[nodiscard]] Popup* GetChestOpening() const { return chestOpening.Get(); }
    [[nodiscard]] CancelClickCatcher* GetCancelCatcher() const;
    [[nodiscard]] TowersController* GetTowersController() const { return towersController; }

private:
    void Register(Popup* popup);
    void OnPopupShown(Popup* popup);
    void OnPopupHid(Popup* popup);
    [[nodiscard]] bool LoseAndWorldMapBothVisible() const;
    void LoadConfirmedRewardPopups();
    void UpdateBlur();

    std::vector<Ref<Popup>> popups;
    std::vector<Ref<Popup>> activePopups;

    Ref<Popup> piggyIndicator, buyTower, upgradeSellTower, fastForwardPopup, loseGame, tryAgainPanel, debugPanel,
        cardsPanel, challengesPanel, shopPanel, rewardPopup, ratingsPopup, worldSelectPanel, prestigeConfirmation,
        settingsPanel, statsPanel, idleBonusPanel, updateAppPanel, specialEventPanel, refundPanel, dronePanel,
        loginStreakPanel, prestigeCompletePanel, protectPanel, infoPopup, chestOpening;

    Ref<CancelClickCatcher> cancelCatcher;
    int cancelSubscription_ = 0;
    ObjectRef backgroundDimmer;
    ObjectRef chestView;
    bool shouldBlur = false;
    double blurStartTime = 0.0;
    TowerHandle selectedTower;
    TowersController* towersController = nullptr;
    std::vector<ConfirmedRewardPopup> confirmedRewardPopups;
    std::function<void(Popup&)> closeHandler_;
    std::function<void(Popup&)> openHandler_;
};

}  // namespace ok
