#pragma once
// A tappable UI control. The event system presses it when a tap starts and ends on it; the
// headless driver presses it directly by name (Scene::FindButton + Press).
#include "engine/Component.h"
#include "engine/Event.h"

namespace ok {

class Button : public CloneableComponent<Button> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Button;
    using BuiltinType = Button;

    bool interactable = true;
    Event<> OnClick;
    // A press starting on the button (only when it can be pressed), and that press ending
    // wherever the pointer is then.
    Event<> OnPointerDown;
    Event<> OnPointerUp;

    // Clicks the button as a player would: only when it is interactable, enabled and shown.
    // Returns whether the click happened.
    bool Press();
    bool CanBePressed() const;
};

}  // namespace ok
