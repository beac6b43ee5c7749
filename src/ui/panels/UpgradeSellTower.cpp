/*
 * Shows the selected tower's figures and turns button presses into the callbacks its owner has
 * installed. Awake finds and wires the parts once; for each opening, FixLocation and Fill come
 * before Show. SetData writes the tower's texts in full, while UpdateUI refreshes the button
 * states, kills and timer, using the last shown values to avoid needless text work. Upgrade and
 * supercharge presses also send up a floating label, borrowed from a queue and returned when its
 * flight ends.
 */
#include "ui/panels/UpgradeSellTower.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "cards/CardsManager.h"
#include "economy/Wallet.h"
#include "core/NumberFormatter.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "meta/WorldSetup.h"
#include "towers/Tower.h"
#include "towers/TowerProps.h"
#include "towers/TowersController.h"
#include "ui/panels/LongPressUpgrade.h"
#include "ui/CancelClickCatcher.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

Text* TextAt(GameObject& root, std::string_view path) {
    GameObject* o = root.Find(path);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

// Assigns only when the text differs, so calls repeated every frame leave an unchanged text alone.
void SetText(Text* text, std::string_view value) {
    if (text != nullptr && text->value != value) text->value.assign(value);
}

void SetButton(GameObject* o, bool interactable) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<Button>()) b->interactable = interactable;
}

// A missing object or one without a Button counts as disabled, so a layout that lacks the upgrade
// button simply ignores upgrade presses.
bool Interactable(const GameObject* o) {
    const Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && b->interactable;
}

void Tint(GameObject* o, Color color) {
    if (o == nullptr) return;
    if (auto* image = o->GetComponent<Image>()) image->color = color;
}

// The floating labels' own random stream, so a label's drift never changes the battle.
std::minstd_rand& LabelRandom() {
    // The seed is fixed, so each run draws the same sequence of drifts; both kinds of label draw
    // from this one stream.
    static std::minstd_rand random(7321u);
    return random;
}

constexpr std::string_view kSoftCurrencyIcon = "ui/Coin";

}  // namespace

void UpgradeSellTower::Init(TowersController* towers) { towersController = towers; }

void UpgradeSellTower::Awake() {
    Popup::Awake();
    // Wiring twice would double the click handlers, add a second long-press component and fill the
    // label queues again.
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    GameObject& root = o.Root();
    topPlaceholder = root.Find("UpgradeSellTowerPleceholderTop");
    bottomPlaceholder = root.Find("UpgradeSellTowerPleceholderBottom");
    if (GameObject* catcher = root.Find("UpgradeSellTowerCancelCatcher")) {
        cancelClickCatcher = catcher->GetComponent<CancelClickCatcher>();
        if (cancelClickCatcher == nullptr) cancelClickCatcher = &catcher->AddComponent<CancelClickCatcher>();
        cancelClickCatcher->Awake();
        cancelClickCatcher->Clicked.Add([this] {
            // Outside taps are dropped during a popup animation, when Show and Hide would refuse
            // to act on them anyway.
            if (!UIManager::Get().IsPopupAnimating()) OnClickedOutside.Invoke();
        });
    }
    upgradeButton_ = o.Find("UpgradeButton");
    sellButton_ = o.Find("SellButton");
    superchargeButton_ = o.Find("SuperchargeButton");
    sellPriceIcon = o.Find("SellButton/Price/Icon");
    towerNameText = TextAt(o, "TowerNameText");
    towerLevelText = TextAt(o, "TowerLevelText");
    sellPriceText = TextAt(o, "SellButton/Price");
    upgradePriceText = TextAt(o, "UpgradeButton/Price");
    superchargePriceText = TextAt(o, "SuperchargeButton/Price");
    towerKillCountText = TextAt(o, "KillCountText");
    timeLeftText = TextAt(o, "TimeLeftText");

    if (upgradeButton_ != nullptr) {
        longPress_ = &upgradeButton_->AddComponent<LongPressUpgrade>();
        longPress_->Bind(*this);
        if (auto* b = upgradeButton_->GetComponent<Button>()) {
            b->OnClick.Add([this] {
                // A real tap already upgraded at its press; a press made by name has no pointer.
                if (longPress_ != nullptr && longPress_->ConsumeReleaseClick()) return;
                UIEvent_UpgradeButton();
            });
        }
    }
    if (sellButton_ != nullptr) {
        if (auto* b = sellButton_->GetComponent<Button>()) b->OnClick.Add([this] { UIEvent_SellButton(); });
    }
    if (superchargeButton_ != nullptr) {
        if (auto* b = superchargeButton_->GetComponent<Button>()) b->OnClick.Add([this] { UIEvent_SuperchargeButton(); });
    }

    // Hides the template and clones it kLabelPoolSize times under the panel. Without a template
    // the queue stays empty, and PlayLabel then shows nothing.
    auto fillQueue = [&o](std::string_view templateName, std::deque<GameObject*>& queue) {
        GameObject* source = o.Find(templateName);
        if (source == nullptr) return;
        source->SetActive(false);
        for (std::size_t i = 0; i < kLabelPoolSize; ++i) {
            GameObject* label = GameObject::Instantiate(*source, &o);
            if (label == nullptr) return;
            label->SetActive(false);
            // Both anchors go to zero so that the label's position is measured from the panel's
            // corner, the origin PlayLabel subtracts.
            if (auto* rt = label->GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
            queue.push_back(label);
        }
    };
    fillQueue("UpgradeLabelTemplate", plusOneQueue);
    fillQueue("SuperchargeLabelTemplate", plus15Queue);
    OnShow.Add([this] { OnBecameVisible(); });
}

void UpgradeSellTower::OnBecameVisible() {
    for (std::string_view path : {"UpgradeButton/Price/Icon", "SellButton/Price/Icon"}) {
        if (GameObject* icon = GetGameObject().Find(path)) {
            if (auto* image = icon->GetComponent<Image>()) image->spriteId.assign(kSoftCurrencyIcon);
        }
    }
    Tint(superchargeButton_, UiStyle::ButtonBlue);
    Tint(upgradeButton_, UiStyle::ButtonGreen);
    Tint(sellButton_, UiStyle::ButtonRed);
    // The supercharge price is written here, once per showing; neither SetData nor UpdateUI
    // touches its text.
    if (superchargePriceText != nullptr && towersController != nullptr) {
        superchargePriceText->value = std::to_string(towersController->GetTotalSuperchargingCosts());
    }
}

void UpgradeSellTower::FixLocation(Vec2 worldPosition) {
    if (bottomPlaceholder == nullptr || topPlaceholder == nullptr) return;
    // Tests a point one world unit below the tower's position, so the panel also keeps clear of
    // the space just under it.
    const Vec2 point = Camera::Main().WorldToCanvas({worldPosition.x, worldPosition.y - 1.0f});
    const auto* area = bottomPlaceholder->GetComponent<RectTransform>();
    if (area == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const Rect bottom = area->CanvasRect();
    // With a bottom area from y 0 to 300, a point at 250 would be covered and sends the panel to
    // the top; one at 300 or above leaves it at the bottom.
    showAtTop = point.y < bottom.y + bottom.height;
    GetGameObject().SetParent(showAtTop ? topPlaceholder : bottomPlaceholder, false);
}

void UpgradeSellTower::SetData(std::string_view towerName, int towerLevel, uint64_t sellPrice, uint64_t upgradePrice,
                               int killCount, float chargeTime, Vec3 position) {
    SetText(towerNameText, towerName);
    // Clamped before the cast, because a negative level would turn into a huge unsigned number.
    SetText(towerLevelText, NumberFormatter::FormatText(static_cast<uint64_t>(std::max(0, towerLevel))).View());
    shownKills_ = std::max(0, killCount);
    SetText(towerKillCountText, NumberFormatter::FormatText(static_cast<uint64_t>(shownKills_)).View());
    SetText(sellPriceText, NumberFormatter::FormatText(sellPrice).View());
    // Brings back the coin that the first sell tap hides.
    if (sellPriceIcon != nullptr) sellPriceIcon->SetActive(true);
    if (upgradePrice == 0) {
        SetText(upgradePriceText, "FREE");
    } else {
        SetText(upgradePriceText, NumberFormatter::FormatText(upgradePrice).View());
    }
    towerPosition = position;
    SetTimerText(chargeTime);
}

void UpgradeSellTower::Fill(const Tower& tower, const TowersController& towers) {
    const Vec2 p = tower.Position();
    SetData(TowerProps::Name(tower.TowerType), tower.Level, TowerProps::SellPrice(tower, towers.GetNumTowersPlaced()),
            towers.GetTowerUpgradeCost(tower), tower.KillCount, tower.ChargeTime, {p.x, p.y, 0.0f});
    // While the panel is still hidden this returns at once, so on a first opening the button
    // states wait for the next UpdateUI after Show.
    UpdateUI(tower, towers);
}

bool UpgradeSellTower::EnoughResourcesForUpgrade(const Tower& tower, const TowersController& towers) {
    return Wallet::CanPay(Currency::Soft, towers.GetTowerUpgradeCost(tower));
}

bool UpgradeSellTower::EnoughHardResourcesForCharge(const Tower&, const TowersController& towers) {
    return Wallet::CanPay(Currency::Hard, towers.GetTotalSuperchargingCosts());
}

void UpgradeSellTower::UpdateUI(const Tower& tower, const TowersController& towers) {
    if (!IsVisible()) return;
    // The local has the same name as the member callback, hence this->. An installed callback
    // decides alone; the wallet is asked only when there is none.
    const bool canUpgrade = this->canUpgrade ? this->canUpgrade() : EnoughResourcesForUpgrade(tower, towers);
    SetButton(upgradeButton_, canUpgrade);
    if (upgradePriceText != nullptr) upgradePriceText->color = canUpgrade ? UiStyle::MainText : UiStyle::DisabledButtonText;
    const bool canCharge = canSupercharge ? canSupercharge() : EnoughHardResourcesForCharge(tower, towers);
    SetButton(superchargeButton_, canCharge);
    if (superchargePriceText != nullptr) superchargePriceText->color = canCharge ? UiStyle::MainText : UiStyle::DisabledButtonText;
    // Kills are formatted again only when the count moves away from the one last shown.
    if (tower.KillCount != shownKills_) {
        shownKills_ = tower.KillCount;
        SetText(towerKillCountText, NumberFormatter::FormatText(static_cast<uint64_t>(std::max(0, shownKills_))).View());
    }
    SetTimerText(tower.ChargeTime);
}

void UpgradeSellTower::UpdateLongPress(float realDt) {
    if (longPress_ != nullptr && IsVisible()) longPress_->Tick(realDt);
}

std::string UpgradeSellTower::FormatTimer(float seconds) {
    // NaN, infinite and negative times become 0 and fractions are cut, so 59.9 shows as "00:59".
    // The cap on the next line keeps the conversion to an integer in range.
    const double clamped = std::isfinite(seconds) && seconds > 0.0f ? std::floor(static_cast<double>(seconds)) : 0.0;
    const auto total = static_cast<long long>(std::min(clamped, 9.0e15));
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second, shown as "01:01:01:01"; 3600
    // gives "01:00:00".
    const long long days = total / 86400, hours = (total / 3600) % 24, minutes = (total / 60) % 60, secs = total % 60;
    char buffer[48];
    if (days >= 1) {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld:%02lld", days, hours, minutes, secs);
    } else if (total >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, secs);
    }
    return buffer;
}

void UpgradeSellTower::SetTimerText(float seconds) {
    const int whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<int>(std::min(seconds, 2.0e9f)) : 0;
    // 12.9 and 12.1 both count as 12, so the string is built once per whole second and not every
    // frame. An empty text is filled in even if the number matches.
    if (whole == shownTimerSeconds_ && timeLeftText != nullptr && !timeLeftText->value.empty()) return;
    shownTimerSeconds_ = whole;
    SetText(timeLeftText, FormatTimer(seconds));
}

// At most one of the two flags is true, chosen by showAtTop; closing clears both, whichever side
// the panel opened on.
void UpgradeSellTower::SetAnimatorFlag(bool open) {
    if (animator == nullptr) return;
    animator->SetBool("open", open && !showAtTop);
    animator->SetBool("openTop", open && showAtTop);
}

void UpgradeSellTower::Show() {
    if (UIManager::Get().IsPopupAnimating()) return;
    ShowWithoutTriggeringAnimation();
    if (cancelClickCatcher != nullptr) cancelClickCatcher->GetGameObject().SetActive(true);
    SetAnimatorFlag(true);
    UiSound::Play("PopupShow");
}

void UpgradeSellTower::Hide(bool makeSound, std::function<void()>) {
    if (!IsVisible() || UIManager::Get().IsPopupAnimating()) return;
    HideWithoutTriggeringAnimation();
    if (cancelClickCatcher != nullptr) cancelClickCatcher->GetGameObject().SetActive(false);
    // A sale waiting for its second tap is called off, so the next opening asks for both taps
    // again.
    confirmSell = false;
    if (longPress_ != nullptr) longPress_->Reset();
    SetAnimatorFlag(false);
    UIManager::Get().ClearSelectedTower();
    if (hideRangeCircle) hideRangeCircle();
    if (makeSound) UiSound::Play("PopupHide");
}

bool UpgradeSellTower::UpgradeButtonEnabled() const { return Interactable(upgradeButton_); }
bool UpgradeSellTower::SuperchargeButtonEnabled() const { return Interactable(superchargeButton_); }

void UpgradeSellTower::UIEvent_UpgradeButton() {
    if (!UpgradeButtonEnabled()) return;
    if (upgradeButtonCallback) upgradeButtonCallback();
    // An upgrade also withdraws a pending sale. The callback runs first, and when it refills the
    // panel the price replaces "Confirm".
    confirmSell = false;
    // The drift lies between -0.5 and 0.5, so the label ends 0 to 1 unit to the right of the tower
    // and 1.5 above it.
    const float r = std::uniform_real_distribution<float>(-0.5f, 0.5f)(LabelRandom());
    PlayLabel(plusOneQueue, towerPosition + Vec3{0.175f, 0.0f, 0.0f}, towerPosition + Vec3{0.5f + r, 1.5f, 0.0f}, nullptr);
}

void UpgradeSellTower::UIEvent_SellButton() {
    UiSound::Play("ButtonToggle");
    // The first tap only arms the sale and shows "Confirm" in place of the price; the second one
    // reaches the callback.
    if (!confirmSell) {
        SetText(sellPriceText, "Confirm");
        if (sellPriceIcon != nullptr) sellPriceIcon->SetActive(false);
        confirmSell = true;
        return;
    }
    confirmSell = false;
    if (sellButtonCallback) sellButtonCallback();
}

void UpgradeSellTower::UIEvent_SuperchargeButton() {
    // Read before the callback, which may spend the currency and so change the button; the label
    // follows the state at the moment of the press.
    const bool enabled = SuperchargeButtonEnabled();
    if (superchargeButtonCallback) superchargeButtonCallback();
    UiSound::Play("ButtonToggle");
    if (!enabled) return;
    // A modifier of 1 reads "+15.0m", one of 1.5 reads "+22.5m".
    const float minutes = CardsManager::Get().GetWorldMod(WorldSetup::World(), WorldPropertyType::Supertime) * 15.0f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "+%.1fm", static_cast<double>(minutes));
    superchargeLabelText_ = buffer;
    const float r = std::uniform_real_distribution<float>(-0.5f, 0.5f)(LabelRandom());
    PlayLabel(plus15Queue, towerPosition, towerPosition + Vec3{r, 1.5f, 0.0f}, &superchargeLabelText_);
}

// Takes the label at the front of the queue and flies it between two world points. With every
// label in flight the queue is empty and the press gets no label.
void UpgradeSellTower::PlayLabel(std::deque<GameObject*>& queue, Vec3 from, Vec3 to, const std::string* text) {
    if (queue.empty()) return;
    GameObject* label = queue.front();
    queue.pop_front();
    auto* rt = label->GetComponent<RectTransform>();
    const auto* panelRect = GetGameObject().GetComponent<RectTransform>();
    if (rt == nullptr || panelRect == nullptr) {
        // The label goes back before leaving, or each failed try would shrink the pool.
        queue.push_back(label);
        return;
    }
    if (text != nullptr) {
        if (auto* t = label->GetComponent<Text>()) t->value = *text;
    }
    const Rect panel = panelRect->CanvasRect();
    const Vec2 origin{panel.x, panel.y};
    // World points become canvas points and then offsets from the panel's corner, because the
    // labels are the panel's children.
    const Vec2 start = Camera::Main().WorldToCanvas(from.XY()) - origin;
    const Vec2 end = Camera::Main().WorldToCanvas(to.XY()) - origin;
    label->SetActive(true);
    label->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    rt->position = start;
    Text* t = label->GetComponent<Text>();
    // The flight enlarges the text size as well, so the starting size is kept for the end.
    const float baseSize = t != nullptr ? t->size : 0.0f;
    // Ends any tween still aimed at this label, so that two cannot move it at once.
    Tweens::Get().KillTarget(*label);
    Tweens::Get()
        .Value(0.0f, 1.0f, kLabelFlightSeconds,
               [label, rt, start, end, t, baseSize](float k) {
                   // k runs from 0 to 1; halfway, at 0.5, the scale is 1 and the text has its own
                   // size.
                   rt->position = Vec2::Lerp(start, end, k);
                   const float scale = 0.5f + k;  // 0.5 -> 1.5
                   label->GetTransform().SetLocalScale({scale, scale, 1.0f});
                   if (t != nullptr) t->size = baseSize * scale;
               })
        .SetEase(EaseType::OutQuad)
        .SetRealtime()
        .SetOwner(label)
        .OnComplete([label, t, baseSize, &queue] {
            // Without this reset each reuse would start from 1.5 times the previous size. The
            // queue is held by reference, so it must outlive the flight; both callers pass a
            // member of the panel.
            if (t != nullptr) t->size = baseSize;
            label->SetActive(false);
            queue.push_back(label);
        });
}

}  // namespace ok
