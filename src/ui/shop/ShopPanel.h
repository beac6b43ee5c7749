#pragma once
// The shop: three boxes of cards for rainbow cookies (the small and medium ones free once a day),
// a free gift of rainbow cookies once a day, and the daily advert worth rainbow cookies, its TV
// and check mark saying whether today's has been watched. Every frame while shown its labels
// follow the offers: "FREE", the price (greyed when it cannot be paid), "UNAVAILABLE" while the
// time server has not answered, and the advert's "1 LEFT" or "GOT IT!" with the countdown.
//
// Lives on the "ShopPanel" object; Build makes its children. The battle hands it the offers and
// says what its buttons do (onBuy, onFreeHard, onWatchAd).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "config/Types.h"
#include "engine/Math.h"
#include "ui/PanelPopup.h"

namespace ok {

class Button;
class GameObject;
class Image;
class ShopOffers;
class Text;

class ShopPanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "ShopPanel";
    static constexpr std::string_view Free = "FREE";
    static constexpr std::string_view Unavailable = "UNAVAILABLE";
    static constexpr std::string_view OneLeft = "1 LEFT";
    static constexpr std::string_view GotIt = "GOT IT!";

    // The boxes, the free gift and the advert offer, on the generic frame.
    static void Build(GameObject& panel);

    ShopPanel();
    void Awake() override;
    // The buttons' enabled states are right from the first frame shown.
    void Show() override;
    void SetOffers(const ShopOffers* offers) { offers_ = offers; }

    // Once a frame while shown.
    void RefreshContent();

    void UiEvent_BuySmallLootBox();
    void UiEvent_BuyMediumLootBox();
    void UiEvent_BuyLargeLootBox();
    void UiEvent_BuySmallLootBoxHard();
    void UiEvent_WatchDailyAd();
    std::function<void(ChestType)> onBuy;
    std::function<void()> onFreeHard;
    std::function<void()> onWatchAd;

    // Where rainbow cookies fly from (canvas units): the free gift's button, the advert offer's.
    [[nodiscard]] Vec2 FreeHardButtonCentre() const;
    [[nodiscard]] Vec2 DailyAdButtonCentre() const;

    // What the labels read by the offers' state (also while the shop is closed).
    [[nodiscard]] static std::string BoxLabel(const ShopOffers* offers, ChestType chest);
    [[nodiscard]] static std::string FreeHardLabel(const ShopOffers* offers);
    [[nodiscard]] static std::string DailyAdLabel(const ShopOffers* offers);
    [[nodiscard]] static std::string DailyAdLeftLabel(const ShopOffers* offers);

private:
    struct BoxView {
        Button* button = nullptr;
        Image* face = nullptr;
        Text* price = nullptr;
        GameObject* currencyIcon = nullptr;
    };
    void RefreshBox(ChestType chest);
    void RefreshFreeHard();
    void RefreshDailyAd();
    static void SetText(Text* text, std::string_view value);
    static void SetEnabled(Button* button, Image* face, bool enabled, Color color);

    const ShopOffers* offers_ = nullptr;
    bool wired_ = false;
    BoxView boxes_[3];
    Button* freeHardButton_ = nullptr;
    Image* freeHardFace_ = nullptr;
    Text* freeHardText_ = nullptr;
    Button* adButton_ = nullptr;
    Image* adFace_ = nullptr;
    Text* adPrice_ = nullptr;
    Text* adLeft_ = nullptr;
    Image* tvIcon_ = nullptr;
    GameObject* checkMark_ = nullptr;
};

}  // namespace ok
