#pragma once
// The battle's heads-up display on the UI canvas: the cookie and rainbow-cookie counters, the
// wave progress bar with its wave number and next-reward icon, the wave banner and the main
// buttons. Built from code at set-up and refreshed once a frame from the battle's state.
#include <cstdint>

#include "battle/HudButtonLayout.h"

namespace ok {

class Battle;
class Button;
class GameObject;
class Image;
class Text;

// A button of the resource bar with its face, label, badge and the glow behind it, named
// NAME + "Button", NAME + "ButtonFace", NAME + "Badge" and so on.
struct HudBarButton {
    GameObject* button = nullptr;
    Image* face = nullptr;
    GameObject* badge = nullptr;
    GameObject* starburst = nullptr;
    // Shown with the menus; gold, badged and glowing (the glow turning) while something waits.
    void Show(bool menus, bool waiting) const;
};

class BattleHud {
public:
    // Builds the widgets under the UI root and hands the banner its view.
    void Build(GameObject& uiRoot, Battle& battle);
    void Update(const Battle& battle);
    // Where this world's corner buttons and the event's button stand.
    [[nodiscard]] const HudButtonLayout& Corners() const { return corners_; }

private:
    HudButtonLayout corners_ = HudButtonLayout::Home();
    float rewardSide_ = 1.0f;  // +1: the next reward stands right of the wave bar, -1: left
    Text* softText_ = nullptr;
    Text* hardText_ = nullptr;
    Text* waveText_ = nullptr;
    Image* waveFill_ = nullptr;
    Text* fastForwardText_ = nullptr;
    GameObject* banner_ = nullptr;
    // Menu buttons that wait for the end of the tutorial.
    GameObject* fastForwardButton_ = nullptr;
    Button* fastForwardClick_ = nullptr;
    GameObject* settingsButton_ = nullptr;

    // The resource bar as the world map wants it: the page's cookies, the keys for the rainbow
    // cookies.
    void UpdateResourceBar(const Battle& battle);
    GameObject* softIconObject_ = nullptr;
    Image* softIcon_ = nullptr;
    GameObject* softTextObject_ = nullptr;
    GameObject* hardIcon_ = nullptr;
    GameObject* keyIcon_ = nullptr;
    Text* keyText_ = nullptr;
    int shownSoftIconWorld_ = -1;
    // The world-map button, its badge and highlight.
    void UpdateWorldMapButton(const Battle& battle, bool menus);
    GameObject* worldMapButton_ = nullptr;
    Image* worldMapImage_ = nullptr;
    GameObject* worldMapBadge_ = nullptr;
    GameObject* worldMapStarburst_ = nullptr;
    // The cards button: badge, gold tint and starburst while some card can be levelled.
    void BuildCardsButton(GameObject& uiRoot, Battle& battle, const Rect& place);
    void UpdateCardsButton(bool menus);
    GameObject* cardsButton_ = nullptr;
    Image* cardsButtonImage_ = nullptr;
    GameObject* cardsBadge_ = nullptr;
    GameObject* cardsStarburst_ = nullptr;
    // The shop button: badge, gold tint and starburst while a free small box or the free rainbow
    // cookies wait.
    void BuildShopButton(GameObject& bar, Battle& battle);
    HudBarButton shop_;

    // The achievements button: badge, gold tint and starburst while a goal's reward or the login
    // streak's day waits.
    void BuildAchievementsButton(GameObject& bar, Battle& battle);
    HudBarButton achievements_;

    // The next-reward icon beside the progress bar ("NextRewardButton").
    void BuildNextReward(GameObject& uiRoot, Battle& battle);
    void UpdateNextReward(const Battle& battle);
    GameObject* nextRewardButton_ = nullptr;
    GameObject* nextRewardPulse_ = nullptr;
    Image* nextRewardImage_ = nullptr;
    Image* nextRewardBackground_ = nullptr;
    GameObject* nextRewardBadge_ = nullptr;
    GameObject* nextRewardStarburst_ = nullptr;
    Text* rewardCountText_ = nullptr;
    Button* nextRewardClick_ = nullptr;
    // What the icon shows now, so texts and sizes change only with the reward.
    int shownRewardWave_ = -1;
    int shownRewardType_ = -1;
    uint64_t shownRewardAmount_ = 0;
    float shownRewardScale_ = 1.0f;
};

}  // namespace ok
