#pragma once
// The world map: one page per world and an end page after them, turned with the arrows or a
// swipe. A world's page shows its name, wave, cupcakes and ribbons, and offers what can be done
// there: unlock it with a key, travel to it, or start it over (a prestige) when it is the world
// being played and far enough. While the map is open the resource bar shows the page's cookies
// and the keys left instead of the rainbow cookies.
//
// Lives on the "WorldSelect" popup and adds its widgets to that frame (by name: "WorldName",
// "WaveText", "CupcakeText", "Ribbon1".."Ribbon5" each with "ProgressRibbon", "Percent" and
// "Burst", "UnlockPanel" with "UnlockButton" and its "KeyIcon", "TravelButton",
// "PrestigeButton", "LockedPrestigeButton", "PrestigeBadge", "PreviousPageButton",
// "NextPageButton", "EndPage").
#include <array>
#include <string>

#include "config/Types.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class Battle;
class Button;
class GameObject;
class Image;
class Popup;
class PrestigeConfirmation;
class Text;
class WorldManager;

class WorldSelect : public Component {
public:
    static constexpr int PageCount = kWorldCount + 1;
    static constexpr int RibbonSlots = 5;
    static constexpr int LockedPrestigeWave = 20;
    static constexpr Color LockedKeyColor{1.0f, 1.0f, 1.0f, 0.5f};
    // A horizontal drag this long (canvas units) over the map turns the page.
    static constexpr float SwipeDistance = 140.0f;

    // What one ribbon slot shows.
    struct RibbonView {
        bool shown = false;  // the world has a ribbon for this slot
        bool full = false;   // in colour: reached
        float fill = 0.0f;
        std::string percent;  // "83%", or empty at 0 and 100
        bool burst = false;
    };
    // The slot of a ribbon at `waveUnlock` (a wave number) for a highest wave index; `reached`
    // is the slot being below the world's ribbon count.
    [[nodiscard]] static RibbonView Ribbon(int highestWaveIndex, int waveUnlock, bool reached);

    void Init(Battle& battle, WorldManager& worlds, Popup& popup, PrestigeConfirmation* confirmation);
    // Once a frame: the scroll to the current world on the frame after opening, and swipes.
    void FrameUpdate();

    // --- Buttons ---
    void UIEvent_WorldSelectedChanged(int page);
    void UIEvent_TravelButton();
    void UIEvent_UnlockButton();
    void UIEvent_PrestigeButton();
    void UIEvent_LockedPrestigeButton();
    // Slot 1 to 5.
    void UIEvent_ShowReachWaveToGetRibbon(int slot);
    void SetPrestigeBadge(bool status);

    [[nodiscard]] int Page() const { return page_; }
    // The world of the page shown (the last world page when the end page shows).
    [[nodiscard]] int SelectedWorld() const { return selectedWorld_; }
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool PrestigeBadge() const { return badge_; }

private:
    struct RibbonSlot {
        GameObject* root = nullptr;
        Image* image = nullptr;
        Image* progress = nullptr;
        Text* percent = nullptr;
        GameObject* burst = nullptr;
    };

    void Build(GameObject& panel);
    void OnShown();
    void OnHidden();
    void UpdateWorld(int world);
    void ShowEndPage();
    void SetRibbons(int world);
    void RefreshKeys();
    [[nodiscard]] int WaveIndexOf(int world) const;

    Battle* battle_ = nullptr;
    WorldManager* worlds_ = nullptr;
    Popup* popup_ = nullptr;
    PrestigeConfirmation* confirmation_ = nullptr;
    int page_ = 0;
    int selectedWorld_ = 0;
    bool scrollPending_ = false;
    bool badge_ = false;
    bool pressOnMap_ = false;
    Vec2 pressAt_{};

    Text* name_ = nullptr;
    Text* waveText_ = nullptr;
    GameObject* cupcakes_ = nullptr;
    Text* cupcakeText_ = nullptr;
    Text* stats_ = nullptr;
    Image* preview_ = nullptr;
    GameObject* lock_ = nullptr;
    Image* worldCoin_ = nullptr;
    std::array<RibbonSlot, RibbonSlots> ribbons_{};
    GameObject* unlockPanel_ = nullptr;
    Button* unlockButton_ = nullptr;
    Image* keyIcon_ = nullptr;
    GameObject* travel_ = nullptr;
    GameObject* prestige_ = nullptr;
    Text* prestigeLabel_ = nullptr;
    GameObject* lockedPrestige_ = nullptr;
    GameObject* badgeView_ = nullptr;
    GameObject* endPage_ = nullptr;
    std::array<Image*, PageCount> dots_{};
};

}  // namespace ok
