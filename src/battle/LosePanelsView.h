#pragma once
// What the lose panel and the paid-retry panel show, and their buttons: the battle decides (its
// lose and retry states), these popups draw it and hand the player's choice back.
#include <cstdint>

#include "engine/Component.h"

namespace ok {

class Battle;
class Button;
class GameObject;
class Popup;
class Text;

class LosePanelsView : public Component {
public:
    // Adds the texts and buttons to the two popups of the interface and follows the battle.
    void Attach(Battle& battle, Popup* loseGame, Popup* tryAgain);
    // Once a frame: the popups open and close with the battle's states.
    void Update();

private:
    void Fill();

    Battle* battle_ = nullptr;
    Popup* loseGame_ = nullptr;
    Popup* tryAgain_ = nullptr;
    Text* loseTitle_ = nullptr;
    Text* loseBody_ = nullptr;
    Button* checkpointButton_ = nullptr;
    Text* checkpointLabel_ = nullptr;
    Button* retryButton_ = nullptr;
    Text* retryLabel_ = nullptr;
    Text* tryAgainBody_ = nullptr;
    Button* retryHardButton_ = nullptr;
    Text* retryHardLabel_ = nullptr;
    Button* retryAdButton_ = nullptr;
    uint64_t shownCost_ = 0;
};

}  // namespace ok
