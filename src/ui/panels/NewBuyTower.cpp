/*
 * Fills and runs the tower purchase panel. Awake finds the children by name, hooks the buttons and
 * builds an icon for each kind that is not retired; a showing then refreshes the details, the icon
 * states and the list scroll. The highlighted icon is the shared state: a tap changes it, and the
 * detail area, the purchase and the unlock read the kind from it. QuantitiesOf gathers the counts
 * that decide whether a kind is open, locked or at its maximum. Init has to supply the unlocks
 * manager for unlocking to work; without it, kinds that need pieces read as locked.
 */
#include "ui/panels/NewBuyTower.h"

#include <algorithm>

#include "meta/WorldSetup.h"
#include "economy/SoftCurrencyIcon.h"
#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "cards/TowerCardType.h"
#include "economy/CoinsManager.h"
#include "core/NumberFormatter.h"
#include "economy/Resources.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/Preferences.h"
#include "towers/TowerProps.h"
#include "towers/TowerKinds.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersController.h"
#include "ui/panels/TowerIcon.h"
#include "ui/panels/TowerKindFigures.h"
#include "waves/Waves.h"
#include "ui/UIManager.h"
#include "ui/UiLayouts.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"
#include "ui/UiTutorial.h"

namespace ok {
namespace {

Text* TextAt(GameObject& root, std::string_view path) {
    GameObject* o = root.Find(path);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

void OnClick(GameObject* o, std::function<void()> action) {
    if (o == nullptr) return;
    if (auto* button = o->GetComponent<Button>()) button->OnClick.Add(std::move(action));
}

void SetInteractable(GameObject* o, bool on) {
    if (o == nullptr) return;
    if (auto* button = o->GetComponent<Button>()) button->interactable = on;
}

constexpr float kIconRestScale = 0.8f;
constexpr int kIconColumns = 4;

}  // namespace

void NewBuyTower::Init(WorldManager* world, TowerUnlocksManager* unlocks, const Waves* waves) {
    worldManager = world;
    towerUnlocksManager = unlocks;
    waves_ = waves;
}

void NewBuyTower::Awake() {
    Popup::Awake();
    // The base Awake runs on each call, but the wiring below runs once: a second pass would add
    // each click handler again and build a second set of icons.
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    closeButton_ = o.Find("CloseButton");
    buyButton_ = o.Find("BuyButton");
    buyPrice_ = TextAt(o, "BuyButton/Price");
    // The price is in this world's cookies (a new world builds its panels anew).
    if (GameObject* icon = o.Find("BuyButton/Price/Icon")) {
        if (auto* image = icon->GetComponent<Image>()) image->spriteId.assign(SoftCurrencyIcon(WorldSetup::WorldIndex()));
    }
    buySection = o.Find("BuySection");
    unlockHardButton_ = o.Find("UnlockHardButton");
    unlockPiecesButton_ = o.Find("UnlockPiecesButton");
    levelText = TextAt(o, "LevelText");
    puzzlePiecesCountText = TextAt(o, "PuzzlePiecesCountText");
    buyHardPrice = TextAt(o, "BuyHardPrice");
    unlockPiecesPrice = TextAt(o, "UnlockPiecesPrice");
    towerNameText = TextAt(o, "TowerNameText");
    towerShortDescriptionText = TextAt(o, "TowerShortDescriptionText");
    towerStatsText_ = TextAt(o, "TowerStatsText");
    listContent_ = o.Find("IconList/Content");
    if (listContent_ != nullptr) {
        // The rest position is read before any scrolling moves the list; ApplyScroll adds its
        // offset to it, so offsets do not pile up.
        if (auto* rt = listContent_->GetComponent<RectTransform>()) listRest_ = rt->position;
    }
    OnClick(closeButton_, [this] { UiEvent_CloseButtonPressed(); });
    OnClick(buyButton_, [this] { UIEvent_BuyButton(); });
    OnClick(unlockHardButton_, [this] { UIEvent_UnlockButtonRainbowCookies(); });
    OnClick(unlockPiecesButton_, [this] { UIEvent_UnlockButtonPuzzlePieces(); });
    BuildIcons();
    OnShow.Add([this] { OnBecameVisible(); });
}

// Fills the slots in the order of TowerKinds(), four to a row. A retired kind is skipped without
// using up a slot, so the grid has no gap. Slots that are not filled stay null, which is why the
// other methods test each icon before using it.
void NewBuyTower::BuildIcons() {
    if (listContent_ == nullptr) return;
    std::size_t slot = 0;
    for (const TowerKind& kind : TowerKinds()) {
        if (slot >= icons.size()) break;
        if (kind.Retired()) continue;
        const TowerType type = kind.type;
        GameObject* object = UiLayouts::Get().Instantiate("TowerIcon", *listContent_);
        if (object == nullptr) return;
        object->SetName("TowerIcon_" + std::string(kind.name));
        if (auto* rt = object->GetComponent<RectTransform>()) {
            const int column = static_cast<int>(slot) % kIconColumns;
            const int row = static_cast<int>(slot) / kIconColumns;
            // Anchored to the top left corner, so y runs negative downwards. Slot 5 is column 1,
            // row 1: with a 100 by 100 icon it stands at x = 100 * 1.5 + 10 = 160 and y = -160.
            rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
            rt->position = {rt->size.x * (static_cast<float>(column) + 0.5f) + 10.0f * static_cast<float>(column),
                            -rt->size.y * (static_cast<float>(row) + 0.5f) - 10.0f * static_cast<float>(row)};
        }
        auto& icon = object->AddComponent<TowerIcon>();
        icon.Awake(type);
        object->GetTransform().SetLocalScale({kIconRestScale, kIconRestScale, 1.0f});
        TowerIcon* raw = &icon;
        // The handler keeps a plain pointer to the icon, which is a component of the same object
        // as the button.
        if (auto* button = object->GetComponent<Button>()) button->OnClick.Add([this, raw] { UIEvent_TowerIconClicked(raw); });
        icons[slot++] = &icon;
    }
    // The editor's first highlight: the cookie jar.
    highlightedTowerIcon = icons[0];
    if (highlightedTowerIcon != nullptr) {
        highlightedTowerIcon->GetGameObject().GetTransform().SetLocalScale(Vec3::One());
        if (highlightedTowerIcon->starburst != nullptr) highlightedTowerIcon->starburst->SetActive(true);
    }
}

TowerIcon* NewBuyTower::IconOf(TowerType type) const {
    for (TowerIcon* icon : icons) {
        if (icon != nullptr && icon->towerType == type) return icon;
    }
    return nullptr;
}

void NewBuyTower::Show() {
    // Only a showing that happened counts (a refused one, during another animation, does not).
    const bool wasOpen = IsOpen();
    Popup::Show();
    if (wasOpen || !IsOpen()) return;
    for (TowerIcon* icon : icons) {
        if (icon != nullptr) icon->IconUpdate();
    }
    Preferences& prefs = Preferences::Get();
    prefs.SetInt(ShowBuyTowerKey, prefs.GetInt(ShowBuyTowerKey, 0) + 1);
    prefs.Save();
}

// Runs from OnShow. Texts and icon states are refreshed first, then the close button and the pulse
// are set, then the scroll is restarted. While the tutorial forces the first purchase the close
// button is hidden; a later showing without that brings it back.
void NewBuyTower::OnBecameVisible() {
    ResetScrollTextAndGlow();
    GrayOutUnclaimedTowers();
    if (UiTutorial::ForcingFirstBuy()) {
        if (closeButton_ != nullptr) closeButton_->SetActive(false);
        if (!pulse_.IsActive() && buyButton_ != nullptr) {
            pulse_ = Tweens::Get().Scale(*buyButton_, {1.12f, 1.12f, 1.0f}, 0.4f).SetLoops(-1, true).SetRealtime();
        }
    } else {
        if (closeButton_ != nullptr) closeButton_->SetActive(true);
        if (pulse_.IsActive()) {
            pulse_.Kill();
            // The pulse can be stopped at any size between 1 and 1.12, so the scale is put back by
            // hand.
            if (buyButton_ != nullptr) buyButton_->GetTransform().SetLocalScale(Vec3::One());
        }
    }
    // With a delay of 0.5 s and a speed of 3.5 per second, a list starting at 0 waits half a
    // second and then reaches 1 in about 0.29 s.
    scrollDelay = kScrollDelay;
    autoScroll = true;
    // The first showings roll the list up from its bottom.
    scrollPosition_ = Preferences::Get().GetInt(ShowBuyTowerKey, 0) < 4 ? 0.0f : 1.0f;
    ApplyScroll();
}

// The delay runs down only while the panel is visible. A list that starts at 1 is already at its
// end, so the first step after the delay just ends the scrolling.
void NewBuyTower::UpdateAutoScroll(float realDt) {
    if (!autoScroll || !IsVisible()) return;
    scrollDelay -= realDt;
    if (scrollDelay > 0.0f) return;
    scrollPosition_ = std::min(1.0f, scrollPosition_ + kScrollSpeed * realDt);
    if (scrollPosition_ >= 1.0f) autoScroll = false;
    ApplyScroll();
}

// Position 1 is the rest position and 0 lies kScrollTravel higher in y: at 0.5 the list is 35
// pixels above its rest.
void NewBuyTower::ApplyScroll() {
    if (listContent_ == nullptr) return;
    if (auto* rt = listContent_->GetComponent<RectTransform>()) {
        rt->position = {listRest_.x, listRest_.y + (1.0f - scrollPosition_) * kScrollTravel};
    }
}

// Reads the counts afresh, so a refresh after an unlock or a placed tower sees the new state.
// Without a towers controller placed is 0, and without an unlocks manager unlocked is false. The
// total adds the levels of the kind's three property cards, the figure shown against
// kMaxCardLevelTotal.
NewBuyTower::Quantities NewBuyTower::QuantitiesOf(TowerType kind) const {
    Quantities q;
    q.unlocked = towerUnlocksManager != nullptr && towerUnlocksManager->IsTowerUnlocked(static_cast<int>(kind));
    const TowersController* towers = UIManager::Get().GetTowersController();
    q.placed = towers != nullptr ? towers->GetNumTowersOfType(kind) : 0;
    q.max = TowerProps::MaxNumber(kind);
    const CardsManager& cards = CardsManager::Get();
    q.owned = cards.GetCardCount(CurrencyCardType::Puzzle(kind));
    q.needed = TowerProps::GetTowerUnlockPuzzlePieces(kind);
    q.rc = TowerProps::GetTowerUnlockRainbowCookies(kind);
    q.total = cards.GetCardLevel(TowerCardType(kind, TowerPropertyType::KillReward)) +
              cards.GetCardLevel(TowerCardType(kind, TowerPropertyType::Range)) +
              cards.GetCardLevel(TowerCardType(kind, TowerPropertyType::UpgradeCost));
    return q;
}

void NewBuyTower::SetButtonShown(GameObject* button, bool shown) {
    if (button != nullptr) button->SetActive(shown);
}

// Rewrites the detail area from the highlighted kind and does nothing without one. The description
// is first written as for an open kind and the blocked branch then overrides it, so text and
// colours left from the kind highlighted before are replaced in either case.
void NewBuyTower::ResetScrollTextAndGlow() {
    if (highlightedTowerIcon == nullptr) return;
    const TowerType kind = highlightedTowerIcon->towerType;
    const Quantities q = QuantitiesOf(kind);
    if (towerNameText != nullptr) towerNameText->value = std::string(TowerProps::Name(kind));
    if (puzzlePiecesCountText != nullptr) puzzlePiecesCountText->value = std::to_string(q.owned);
    if (levelText != nullptr) levelText->value = std::to_string(q.total) + "/" + std::to_string(kMaxCardLevelTotal);
    if (buyPrice_ != nullptr) buyPrice_->value = NumberFormatter::Format(TowerProps::Price(kind));

    const bool maxed = q.placed >= q.max;
    // A kind with needed at 0 has no lock. Being at the maximum wins over being locked: 3 placed
    // of 3 shows the maximum text, not the unlock section.
    const bool blocked = maxed || (q.needed != 0 && !q.unlocked);
    SetButtonShown(buyButton_, !blocked);
    SetButtonShown(buySection, false);
    // What the kind does and what it would do here, so a player can weigh the kinds against
    // each other and against the wave being played.
    if (towerShortDescriptionText != nullptr) {
        towerShortDescriptionText->GetGameObject().SetActive(true);
        towerShortDescriptionText->value = std::string(TowerProps::Description(kind));
        towerShortDescriptionText->color = UiStyle::MainText;
    }
    if (towerStatsText_ != nullptr) {
        const Wave* wave = waves_ != nullptr ? waves_->CurrentWave() : nullptr;
        towerStatsText_->value = TowerKindFigures(kind, wave, waves_ != nullptr ? waves_->GetWaveNumber() + 1 : 0);
        towerStatsText_->color = UiStyle::MainText;
    }

    if (blocked) {
        if (maxed) {
            if (towerShortDescriptionText != nullptr) {
                towerShortDescriptionText->GetGameObject().SetActive(true);
                towerShortDescriptionText->value = "Reached max amount of \n" + std::string(TowerProps::Name(kind)) + "s";
                towerShortDescriptionText->color = UiStyle::DisabledButtonText;
            }
        } else {
            SetButtonShown(buySection, true);
            const bool canPayHard = towerUnlocksManager != nullptr && towerUnlocksManager->CanUnlockWithHardCurrency(kind);
            const bool canPayPieces = q.owned >= q.needed;
            if (buyHardPrice != nullptr) {
                // A negative price is raised to 0 first, since the cast to an unsigned type would
                // turn it into a huge number.
                buyHardPrice->value = NumberFormatter::Format(static_cast<uint64_t>(std::max(0, q.rc)));
                buyHardPrice->color = canPayHard ? UiStyle::MainText : UiStyle::DisabledButtonText;
            }
            if (unlockPiecesPrice != nullptr) {
                unlockPiecesPrice->value = std::to_string(q.needed);
                unlockPiecesPrice->color = canPayPieces ? UiStyle::MainText : UiStyle::DisabledButtonText;
            }
            SetInteractable(unlockHardButton_, canPayHard);
            SetInteractable(unlockPiecesButton_, canPayPieces);
        }
        if (towerNameText != nullptr) towerNameText->color = UiStyle::GreyedOut;
    } else if (towerNameText != nullptr) {
        towerNameText->color = UiStyle::MainText;
    }
}

// Gives each icon one of three looks: a locked kind in black and white with its pieces bar, an
// open one with the number still to place, and one at its maximum faded to half opacity with a 0.
// The maximum wins over the lock, as in the detail area.
void NewBuyTower::GrayOutUnclaimedTowers() {
    for (TowerIcon* icon : icons) {
        if (icon == nullptr) continue;
        const Quantities q = QuantitiesOf(icon->towerType);
        const bool maxed = q.placed >= q.max;
        const bool locked = q.needed > 0 && !q.unlocked && !maxed;
        icon->SetBlackAndWhite(locked);
        if (icon->numTowersLeftIcon != nullptr) icon->numTowersLeftIcon->SetActive(!locked);
        if (icon->progressBar != nullptr) icon->progressBar->SetActive(locked);
        if (locked) {
            if (icon->progressBarText != nullptr) {
                // With 7 pieces of 5 needed the text reads 5/5 and the bar is full. Locked implies
                // needed above 0, so the division below has no zero divisor.
                icon->progressBarText->value = std::to_string(std::min(q.owned, q.needed)) + "/" + std::to_string(q.needed);
            }
            if (icon->progressBarFill != nullptr) {
                icon->progressBarFill->fillAmount = std::clamp(static_cast<float>(q.owned) / static_cast<float>(q.needed), 0.0f, 1.0f);
            }
        }
        if (icon->numTowersLeft != nullptr) {
            const bool unavailable = (q.needed > 0 && !q.unlocked) || maxed;
            if (unavailable) {
                icon->numTowersLeft->value = "0";
                icon->numTowersLeft->color = UiStyle::DisabledButtonText;
            } else {
                // 5 allowed and 2 placed gives 3. The upper bound is kept at 0 or more because
                // std::clamp needs its bounds in order.
                icon->numTowersLeft->value = std::to_string(std::clamp(q.max - q.placed, 0, std::max(0, q.max)));
                icon->numTowersLeft->color = UiStyle::BlueText;
            }
        }
        icon->SetOpacity(maxed ? 0.5f : 1.0f);
    }
}

void NewBuyTower::UIEvent_TowerIconClicked(TowerIcon* icon) {
    if (icon == nullptr) return;
    UiSound::Play("ButtonToggle");
    Tweens& tweens = Tweens::Get();
    // A second tap on the highlighted icon skips the shrinking, which would otherwise run against
    // the growth tween started below.
    if (highlightedTowerIcon != nullptr && highlightedTowerIcon != icon) {
        if (highlightedTowerIcon->starburst != nullptr) highlightedTowerIcon->starburst->SetActive(false);
        tweens.Scale(highlightedTowerIcon->GetGameObject(), {kIconRestScale, kIconRestScale, 1.0f}, 0.125f).SetRealtime();
    }
    // Set before ResetScrollTextAndGlow, which takes the kind from this field.
    highlightedTowerIcon = icon;
    if (icon->starburst != nullptr) icon->starburst->SetActive(true);
    tweens.Scale(icon->GetGameObject(), Vec3::One(), 0.125f).SetRealtime();
    if (towerNameText != nullptr) towerNameText->value = std::string(TowerProps::Name(icon->towerType));
    SetButtonShown(buyButton_, icon->Opacity() >= 1.0f);
    ResetScrollTextAndGlow();
    if (towerNameText != nullptr) {
        tweens.PunchScale(towerNameText->GetGameObject(), {0.125f, 0.125f, 0.0f}, 0.25f).SetRealtime();
    }
}

void NewBuyTower::UIEvent_BuyButton() {
    // While a panel animates it cannot be hidden: a purchase then would leave the panel open over
    // the tower just built. The tap is ignored like any other tap during an animation.
    if (highlightedTowerIcon == nullptr || UIManager::Get().IsPopupAnimating()) return;
    if (buyButtonCallback) buyButtonCallback(highlightedTowerIcon->towerType);
}

void NewBuyTower::UIEvent_UnlockButtonPuzzlePieces() { Unlock(false); }

void NewBuyTower::UIEvent_UnlockButtonRainbowCookies() { Unlock(true); }

// When unlockButtonCallback is set it takes the place of both manager calls and its result
// decides. On success the details and the icons are refreshed, as the unlock changes which buttons
// show and which icons are grey; on refusal the method returns without a refresh or a sound of its
// own.
void NewBuyTower::Unlock(bool withRainbowCookies) {
    if (highlightedTowerIcon == nullptr || towerUnlocksManager == nullptr) return;
    const TowerType kind = highlightedTowerIcon->towerType;
    const bool unlocked = unlockButtonCallback ? unlockButtonCallback(kind, withRainbowCookies)
                          : withRainbowCookies ? towerUnlocksManager->UnlockWithHardCurrency(kind)
                                               : towerUnlocksManager->UnlockWithPieces(kind);
    if (!unlocked) return;
    ResetScrollTextAndGlow();
    GrayOutUnclaimedTowers();
    UiSound::Play("RewardPopup");
}

void NewBuyTower::UiEvent_CloseButtonPressed() { UIManager::Get().RequestClose(*this); }

}  // namespace ok
