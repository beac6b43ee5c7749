#pragma once
// What the lose panel and the paid-retry panel show, and their buttons: the battle decides (its
// lose and retry states), these popups draw it and hand the player's choice back.
#include <cstdint>

#include "battle/BeatPlayersCounter.h"
#include "economy/PunchScale.h"
#include "engine/Component.h"

namespace ok {

class Battle;
class Button;
class GameObject;
class Image;
class Popup;
class Text;

class LosePanelsView : public Component {
public:
    // Adds the texts and buttons to the two popups of the interface and follows the battle.
    void Attach(Battle& battle, Popup* loseGame, Popup* tryAgain);
    // Once a frame: the popups open and close with the battle's states.
    void Update();

    [[nodiscard]] const BeatPlayersCounter& Counter() const { return counter_; }

private:
    void Fill();
    void CountUp(float frameTime);

    Battle* battle_ = nullptr;
    Popup* loseGame_ = nullptr;
    Popup* tryAgain_ = nullptr;
    Text* loseTitle_ = nullptr;
    GameObject* panelRoot_ = nullptr;
    Image* enemyImage_ = nullptr;
    Text* beatPlayersPercentage_ = nullptr;
    Text* beatPlayersOtherText_ = nullptr;
    Text* newHighScore_ = nullptr;
    GameObject* prestigeAvailableSubPanel_ = nullptr;
    Text* prestigeButtonCupcakeCountLabel_ = nullptr;
    BeatPlayersCounter counter_;
    PunchScale punch_;
    bool punchShown_ = false;
    float baseY_ = 0.0f;
    bool baseYKnown_ = false;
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
