#pragma once
// The one pair of hands of the scripts and the simulator's bots: where a tap lands and how a
// button is found and pressed, so both play the game exactly as a finger on the screen would.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace ok {
class Button;
}

namespace ok::app {

class Hands {
public:
    // The button a name picks: "Name" or "Panel/Name"; of several, one that can be pressed.
    [[nodiscard]] static Button* FindButton(const std::string& name);
    // Every button the name picks, in scene order (a bot holds them between presses).
    static void FindButtons(const std::string& name, std::vector<Button*>& out);
    // Of the buttons a name picked, the one FindButton would press: the first that can be pressed.
    [[nodiscard]] static Button* PickButton(const std::vector<Button*>& buttons);
    // The screen point at a button's centre.
    [[nodiscard]] static Vec2 ScreenPointOf(const Button& button);
    // A canvas point that hits no panel, button or clickable object (a catcher behind the
    // panels is fine: that is what a tap outside lands on), from the middle of the screen out.
    [[nodiscard]] static std::optional<Vec2> EmptyCanvasPoint();
    // Whether a tap at this canvas point lands on nothing (what EmptyCanvasPoint looks for).
    [[nodiscard]] static bool IsEmptyCanvasPoint(Vec2 canvas);
    // Whether a tap at this world point reaches the battlefield (or the tower panel's outside
    // catcher, which passes it on to the spot beneath).
    [[nodiscard]] static bool TapReachesWorld(Vec2 world);

    static void TapWorld(Vec2 world);
    static void TapCanvas(Vec2 canvas);
};

}  // namespace ok::app
