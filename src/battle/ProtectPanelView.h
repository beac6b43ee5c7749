#pragma once
// The protection shop over the recipe: the charges held out of the most, the price in rainbow
// cookies, and a buy button usable only when it can be bought. Opened by a tap on the recipe.
#include <cstdint>

#include "engine/Component.h"

namespace ok {

class Battle;
class Button;
class Popup;
class Text;

class ProtectPanelView : public Component {
public:
    void Attach(Battle& battle, Popup* panel);
    // Once a frame while open: the texts and the button follow the charges and the balance.
    void Update();

private:
    Battle* battle_ = nullptr;
    Popup* panel_ = nullptr;
    Text* maxHitsText_ = nullptr;
    Text* buyPriceText_ = nullptr;
    Button* buyButton_ = nullptr;
    int shownCharges_ = -1;
    uint64_t shownCost_ = UINT64_MAX;
};

}  // namespace ok
