/*
 * Builds the shop popup and keeps its buttons in step with the offers and the player's cookies.
 * Build creates the widgets and Awake later finds them by name, so the names in both must agree.
 * While the panel is visible, each scene update recomputes labels, colours and enabled states from
 * ShopOffers and Resources, and no display state is carried from one pass to the next. Taps change
 * nothing here: they are passed to the onBuy, onFreeHard and onWatchAd callbacks, and the result
 * shows up at a later refresh. A null offers_ is allowed and leaves the freebies unavailable.
 */
#include "ui/shop/ShopPanel.h"

#include <chrono>

#include "cards/CardProps.h"
#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/UiStyle.h"
#include "ui/shop/ShopOffers.h"

namespace ok {
namespace {

constexpr Color kBoxColour{0.98f, 0.86f, 0.55f, 1.0f};
constexpr Color kGiftColour{0.36f, 0.78f, 0.3f, 1.0f};
constexpr Color kAdColour{0.22f, 0.6f, 0.95f, 1.0f};
constexpr Color kDisabledFace{0.72f, 0.7f, 0.68f, 1.0f};
// Used both when the price is built and when RefreshBox moves it back from the middle, so the two
// places cannot drift apart.
constexpr float kPriceX = 25.0f;

struct BoxLayout {
    ChestType chest;
    const char* name;
    const char* title;
    float x;
    Color tint;
};
// Build, Awake and RefreshContent all walk this table. A box added here also needs a slot in
// boxes_ and a branch in the click handler, whose last branch treats any other chest as the large
// one.
constexpr BoxLayout kBoxes[] = {
    {ChestType::Small, "SmallLootBoxButton", "Small", -290.0f, {0.8f, 0.55f, 0.35f, 1.0f}},
    {ChestType::Medium, "MediumLootBoxButton", "Medium", 0.0f, {0.8f, 0.85f, 0.95f, 1.0f}},
    {ChestType::Large, "LargeLootBoxButton", "Large", 290.0f, {1.0f, 0.8f, 0.25f, 1.0f}},
};

// Gives null both when the child is missing and when it lacks the component, so callers need a
// single check.
template <class T>
T* Child(GameObject& root, std::string_view path) {
    GameObject* child = root.Find(std::string(path));
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// A missing button or rectangle yields a fixed canvas point, so callers get a usable position
// either way.
Vec2 CentreOf(const Button* button) {
    const auto* rect = button != nullptr ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->CanvasRect().Center() : Vec2{540.0f, 960.0f};
}

// The enum value is the slot in boxes_, so the values of ChestType have to stay within that array.
std::size_t IndexOf(ChestType chest) { return static_cast<std::size_t>(chest); }

}  // namespace

void ShopPanel::Build(GameObject& panel) {
    if (GameObject* body = panel.Find("Body")) body->SetActive(false);
    for (const BoxLayout& box : kBoxes) {
        GameObject& button = PlainButton(panel, box.name, "", {box.x, 200}, {270, 400}, kBoxColour, 40);
        // The button's own caption is hidden because the title, card count and price are separate
        // labels placed on its face.
        if (GameObject* caption = button.Find(std::string(box.name) + "Text")) caption->SetActive(false);
        Label(button, "BoxTitle", {0, 150}, {250, 60}, 42).value = box.title;
        StaticImage(button, "ChestIcon", {0, 40}, {170, 150}, "ui/Chest", box.tint);
        Label(button, "CardCountText", {0, -60}, {250, 50}, 34).value =
            std::to_string(CardProps::GetCardsCount(box.chest)) + " CARDS";
        StaticImage(button, "CurrencyIcon", {-55, -140}, {56, 56}, "ui/RainbowCookie");
        Label(button, "PriceText", {kPriceX, -140}, {160, 60}, 44).value = NumberFormatter::Format(ShopOffers::Price(box.chest));
    }

    GameObject& gift = PlainButton(panel, "FreeHardButton", "", {0, -130}, {820, 130}, kGiftColour, 44);
    if (GameObject* caption = gift.Find("FreeHardButtonText")) caption->SetActive(false);
    StaticImage(gift, "GiftIcon", {-330, 0}, {84, 84}, "ui/RainbowCookie");
    Label(gift, "GiftAmountText", {-200, 0}, {180, 80}, 46, TextAlign::Center, {}, Color::White()).value =
        NumberFormatter::Format(ShopOffers::FreeHardAmount);
    // The text starts as unavailable and changes only when a refresh finds that the server has
    // answered.
    Label(gift, "FreeHardText", {170, 0}, {420, 80}, 46, TextAlign::Center, {}, Color::White()).value = std::string(Unavailable);

    GameObject& ad = PlainButton(panel, "DailyAdButton", "", {0, -340}, {820, 170}, kAdColour, 44);
    if (GameObject* caption = ad.Find("DailyAdButtonText")) caption->SetActive(false);
    StaticImage(ad, "TvIcon", {-330, 0}, {120, 110}, "ui/Television");
    // The mark starts hidden; RefreshDailyAd shows it once the day's advert has been used.
    StaticImage(ad, "CheckMark", {-290, -35}, {70, 70}, "ui/CollectedMark").GetGameObject().SetActive(false);
    Label(ad, "DailyAdTitle", {-90, 35}, {300, 60}, 40, TextAlign::Center, {}, Color::White()).value = "Daily deal";
    StaticImage(ad, "DailyAdRewardIcon", {-160, -35}, {56, 56}, "ui/RainbowCookie");
    Label(ad, "DailyAdRewardText", {-70, -35}, {140, 60}, 40, TextAlign::Center, {}, Color::White()).value =
        NumberFormatter::Format(ShopOffers::DailyDealHardAmount);
    Label(ad, "DailyAdPriceText", {220, 30}, {360, 70}, 46, TextAlign::Center, {}, Color::White()).value = std::string(Unavailable);
    Label(ad, "DailyAdLeftText", {220, -40}, {360, 56}, 36, TextAlign::Center, {}, Color::White());
}

ShopPanel::ShopPanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

void ShopPanel::Awake() {
    PanelPopup::Awake();
    // Show calls Awake again, and without this guard each opening would add another set of click
    // handlers and another update listener, so one tap would buy several times.
    if (wired_) return;
    wired_ = true;
    GameObject& root = GetGameObject();
    for (const BoxLayout& layout : kBoxes) {
        BoxView& box = boxes_[IndexOf(layout.chest)];
        GameObject* button = root.Find(layout.name);
        // A missing button leaves its view empty, and RefreshBox checks each pointer before using
        // it.
        if (button == nullptr) continue;
        box.button = button->GetComponent<Button>();
        box.face = button->GetComponent<Image>();
        box.price = Child<Text>(*button, "PriceText");
        box.currencyIcon = button->Find("CurrencyIcon");
        if (box.button != nullptr) {
            box.button->OnClick.Add([this, chest = layout.chest] {
                if (chest == ChestType::Small) UiEvent_BuySmallLootBox();
                else if (chest == ChestType::Medium) UiEvent_BuyMediumLootBox();
                else UiEvent_BuyLargeLootBox();
            });
        }
    }
    freeHardButton_ = Child<Button>(root, "FreeHardButton");
    freeHardFace_ = Child<Image>(root, "FreeHardButton");
    freeHardText_ = Child<Text>(root, "FreeHardText");
    adButton_ = Child<Button>(root, "DailyAdButton");
    adFace_ = Child<Image>(root, "DailyAdButton");
    adPrice_ = Child<Text>(root, "DailyAdPriceText");
    adLeft_ = Child<Text>(root, "DailyAdLeftText");
    tvIcon_ = Child<Image>(root, "TvIcon");
    checkMark_ = root.Find("CheckMark");
    if (freeHardButton_ != nullptr) freeHardButton_->OnClick.Add([this] { UiEvent_BuySmallLootBoxHard(); });
    if (adButton_ != nullptr) adButton_->OnClick.Add([this] { UiEvent_WatchDailyAd(); });
    if (Scene* scene = root.GetScene()) {
        // The listener sits on the scene and not on the panel, so it holds a Ref and tests it at
        // each update instead of capturing a bare pointer. A hidden panel skips the work.
        scene->OnUpdate.Add([self = Ref<ShopPanel>(this)](float) {
            if (ShopPanel* panel = self.Get(); panel != nullptr && panel->IsVisible()) panel->RefreshContent();
        });
    }
}

void ShopPanel::Show() {
    // Finds the widgets first in case the panel is shown before it has woken, since RefreshContent
    // relies on them.
    Awake();
    PanelPopup::Show();
    RefreshContent();
}

void ShopPanel::SetText(Text* text, std::string_view value) {
    // This runs at each update, so the string is rewritten only when it differs.
    if (text != nullptr && text->value != value) text->value = std::string(value);
}

void ShopPanel::SetEnabled(Button* button, Image* face, bool enabled, Color color) {
    if (button != nullptr) button->interactable = enabled;
    if (face != nullptr) face->color = enabled ? color : kDisabledFace;
}

void ShopPanel::RefreshContent() {
    for (const BoxLayout& layout : kBoxes) RefreshBox(layout.chest);
    RefreshFreeHard();
    RefreshDailyAd();
}

// Uses the same test for free as RefreshBox, so the label and the button state agree. The large
// box has no free offer and therefore shows its price at all times.
std::string ShopPanel::BoxLabel(const ShopOffers* offers, ChestType chest) {
    const std::optional<ShopOffers::Offer> offer = ShopOffers::FreeOfferOf(chest);
    if (offer && offers != nullptr && offers->FreeNow(*offer)) return std::string(Free);
    return NumberFormatter::Format(ShopOffers::Price(chest));
}

// Time left is not looked at here: once the server has answered and the gift is taken,
// RefreshFreeHard hides the whole button, so the word is seen only while it is true.
std::string ShopPanel::FreeHardLabel(const ShopOffers* offers) {
    const bool refreshed = offers != nullptr && offers->Refreshed(ShopOffers::Offer::SmallLootBoxHard);
    return std::string(refreshed ? Free : Unavailable);
}

// The server's answer is tested before the time, because a timer that has not heard from it must
// not promise a free advert. With 10980 seconds left the label reads 3h 3m.
std::string ShopPanel::DailyAdLabel(const ShopOffers* offers) {
    if (offers == nullptr || !offers->Refreshed(ShopOffers::Offer::DailySpecialAd)) return std::string(Unavailable);
    if (offers->CanClaimDailySpecialAd()) return std::string(Free);
    return ShopOffers::GetTimeLeftText(offers->TimeLeft(ShopOffers::Offer::DailySpecialAd));
}

std::string ShopPanel::DailyAdLeftLabel(const ShopOffers* offers) {
    if (offers == nullptr || !offers->Refreshed(ShopOffers::Offer::DailySpecialAd)) return {};
    return std::string(offers->CanClaimDailySpecialAd() ? OneLeft : GotIt);
}

// A box can be pressed when it is free or affordable and no claim on it is pending. With no
// cookies and the small box free, the button is enabled and shows no cookie icon; once the freebie
// is taken, the price returns in the disabled colour and the button is off.
void ShopPanel::RefreshBox(ChestType chest) {
    BoxView& box = boxes_[IndexOf(chest)];
    const bool affordable = ShopOffers::CanAfford(chest);
    const std::optional<ShopOffers::Offer> offer = ShopOffers::FreeOfferOf(chest);
    const bool free = offer && offers_ != nullptr && offers_->FreeNow(*offer);
    // Blocks a second press while the claim is out, which could otherwise turn into a purchase if
    // the offer stopped being free in between.
    const bool waiting = offer && offers_ != nullptr && offers_->ClaimInFlight(*offer);
    // The icon should be active exactly when the box is not free, so being equal to free means it
    // is in the wrong state.
    if (box.currencyIcon != nullptr && box.currencyIcon->ActiveSelf() == free) box.currencyIcon->SetActive(!free);
    if (box.price != nullptr) {
        SetText(box.price, BoxLabel(offers_, chest));
        box.price->color = free || affordable ? UiStyle::MainText : UiStyle::DisabledButtonText;
        // "FREE" stands in the middle where the price stood beside its cookie.
        if (auto* rect = box.price->GetGameObject().GetComponent<RectTransform>()) rect->position.x = free ? 0.0f : kPriceX;
    }
    SetEnabled(box.button, box.face, (free || affordable) && !waiting, kBoxColour);
}

void ShopPanel::RefreshFreeHard() {
    if (freeHardButton_ == nullptr) return;
    GameObject& button = freeHardButton_->GetGameObject();
    const bool refreshed = offers_ != nullptr && offers_->Refreshed(ShopOffers::Offer::SmallLootBoxHard);
    // Before the server answers, the button stays visible but disabled; after that it shows only
    // while the gift can be claimed. The first test also covers a null offers_, since refreshed is
    // true only with a real one.
    const bool shown = !refreshed || offers_->CanClaimLootBoxHard();
    // Hiding the button does not stop the refresh, which is driven by the scene, so it reappears
    // when the timer runs out.
    if (button.ActiveSelf() != shown) button.SetActive(shown);
    const bool waiting = offers_ != nullptr && offers_->ClaimInFlight(ShopOffers::Offer::SmallLootBoxHard);
    SetEnabled(freeHardButton_, freeHardFace_, refreshed && !waiting, kGiftColour);
    SetText(freeHardText_, FreeHardLabel(offers_));
}

void ShopPanel::RefreshDailyAd() {
    using Offer = ShopOffers::Offer;
    const bool refreshed = offers_ != nullptr && offers_->Refreshed(Offer::DailySpecialAd);
    const bool available = refreshed && offers_->CanClaimDailySpecialAd();
    // Busy covers the claim request and then the advert itself, from the grant until AdFinished or
    // AdvertGone clears the flag. Without the second part the button could be pressed again during
    // the advert.
    const bool busy = offers_ != nullptr && (offers_->ClaimInFlight(Offer::DailySpecialAd) || offers_->DailyDealInProgress());
    SetEnabled(adButton_, adFace_, available && !busy, kAdColour);
    SetText(adPrice_, DailyAdLabel(offers_));
    SetText(adLeft_, DailyAdLeftLabel(offers_));
    // Being unavailable counts as watched only after the server has answered; offline, the
    // television keeps its full colour and no check mark appears.
    const bool watched = refreshed && !available;
    if (tvIcon_ != nullptr) tvIcon_->color = watched ? UiStyle::DisabledButtonText : Color::White();
    if (checkMark_ != nullptr && checkMark_->ActiveSelf() != watched) checkMark_->SetActive(watched);
}

void ShopPanel::UiEvent_BuySmallLootBox() {
    if (onBuy) onBuy(ChestType::Small);
}
void ShopPanel::UiEvent_BuyMediumLootBox() {
    // This only logs; the purchase request below goes ahead even during an animation.
    if (UIManager::Get().IsPopupAnimating()) Log::Info("A popup thinks its animating");
    if (onBuy) onBuy(ChestType::Medium);
}
void ShopPanel::UiEvent_BuyLargeLootBox() {
    if (onBuy) onBuy(ChestType::Large);
}
void ShopPanel::UiEvent_BuySmallLootBoxHard() {
    if (onFreeHard) onFreeHard();
}
void ShopPanel::UiEvent_WatchDailyAd() {
    if (onWatchAd) onWatchAd();
}

// The position comes from the button's current canvas rectangle, or from the fixed point in
// CentreOf if Awake found no button.
Vec2 ShopPanel::FreeHardButtonCentre() const { return CentreOf(freeHardButton_); }
Vec2 ShopPanel::DailyAdButtonCentre() const { return CentreOf(adButton_); }

}  // namespace ok
