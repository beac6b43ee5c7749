#pragma once
// The panel of a standing tower, opened by tapping its spot: name, level, kills, supercharge
// time, and the upgrade (also repeating while held), two-tap sell and supercharge buttons. It
// opens at the bottom of the screen, or at the top when the tower stands low. It does not pause
// the battle; a tap outside raises OnClickedOutside for the battle to route.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Math.h"
#include "ui/Popup.h"

namespace ok {

class CancelClickCatcher;
class GameObject;
class LongPressUpgrade;
class Text;
class Tower;
class TowersController;

class UpgradeSellTower : public Popup {
public:
    static constexpr std::size_t kLabelPoolSize = 20;
    static constexpr float kLabelFlightSeconds = 0.4f;

    Event<> OnClickedOutside;
    std::function<void()> upgradeButtonCallback;
    std::function<void()> sellButtonCallback;
    std::function<void()> superchargeButtonCallback;
    // Hides the battle's range circle and target selector (and deselects the tower).
    std::function<void()> hideRangeCircle;
    // Whether the player's actions would go through now (the buttons' enabled state); without
    // them the panel asks the wallet itself.
    std::function<bool()> canUpgrade;
    std::function<bool()> canSupercharge;

    bool confirmSell = false;
    bool showAtTop = false;
    Vec3 towerPosition{};

    // The towers of the battle the panel shows.
    void Init(TowersController* towersController);

    void Awake() override;
    [[nodiscard]] bool IsDismissable() const override { return false; }
    [[nodiscard]] bool ShouldPauseGame() const override { return false; }
    [[nodiscard]] bool ShouldBlurBackground() const override { return false; }

    // Chooses the top or bottom area for a tower standing at worldPosition.
    void FixLocation(Vec2 worldPosition);
    void SetData(std::string_view towerName, int towerLevel, uint64_t sellPrice, uint64_t upgradePrice, int killCount,
                 float chargeTime, Vec3 position);
    // SetData from the tower as the battle shows it (sell price for the towers now placed).
    void Fill(const Tower& tower, const TowersController& towersController);
    // Every frame while a tower is selected.
    void UpdateUI(const Tower& tower, const TowersController& towersController);
    // Every frame: the held upgrade button.
    void UpdateLongPress(float realDt);

    void Show() override;
    void Hide(bool makeSound, std::function<void()> onAnimationFinished = nullptr) override;

    [[nodiscard]] static bool EnoughResourcesForUpgrade(const Tower& tower, const TowersController& towersController);
    [[nodiscard]] static bool EnoughHardResourcesForCharge(const Tower& tower, const TowersController& towersController);
    void SetTimerText(float seconds);
    // The remaining supercharge as the timer shows it: "15:00", "01:00:00", "01:00:00:00".
    static std::string FormatTimer(float seconds);

    void UIEvent_UpgradeButton();
    void UIEvent_SellButton();
    void UIEvent_SuperchargeButton();

    [[nodiscard]] bool UpgradeButtonEnabled() const;
    [[nodiscard]] bool SuperchargeButtonEnabled() const;
    [[nodiscard]] LongPressUpgrade* GetLongPress() const { return longPress_; }
    [[nodiscard]] CancelClickCatcher* GetCancelClickCatcher() const { return cancelClickCatcher; }
    [[nodiscard]] std::size_t IdleUpgradeLabels() const { return plusOneQueue.size(); }
    [[nodiscard]] std::size_t IdleSuperchargeLabels() const { return plus15Queue.size(); }
    [[nodiscard]] GameObject* TopPlaceholder() const { return topPlaceholder; }
    [[nodiscard]] GameObject* BottomPlaceholder() const { return bottomPlaceholder; }

private:
    void PlayLabel(std::deque<GameObject*>& queue, Vec3 from, Vec3 to, const std::string* text);
    void OnBecameVisible();
    void SetAnimatorFlag(bool open);

    TowersController* towersController = nullptr;
    GameObject* topPlaceholder = nullptr;
    GameObject* bottomPlaceholder = nullptr;
    CancelClickCatcher* cancelClickCatcher = nullptr;
    GameObject* upgradeButton_ = nullptr;
    GameObject* sellButton_ = nullptr;
    GameObject* superchargeButton_ = nullptr;
    GameObject* sellPriceIcon = nullptr;
    Text* towerNameText = nullptr;
    Text* towerLevelText = nullptr;
    Text* sellPriceText = nullptr;
    Text* upgradePriceText = nullptr;
    Text* superchargePriceText = nullptr;
    Text* towerKillCountText = nullptr;
    Text* timeLeftText = nullptr;
    LongPressUpgrade* longPress_ = nullptr;
    std::deque<GameObject*> plusOneQueue;
    std::deque<GameObject*> plus15Queue;
    std::string superchargeLabelText_;
    int shownKills_ = -1;
    int shownTimerSeconds_ = -1;
    bool wired_ = false;
};

}  // namespace ok
