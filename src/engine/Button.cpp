/*
 * Raises OnClick only if the button can be pressed, and reports which happened.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"

namespace ok {

bool Button::CanBePressed() const { return interactable && IsActiveAndEnabled(); }

bool Button::Press() {
    if (!CanBePressed()) return false;
    OnClick.Invoke();
    return true;
}

}  // namespace ok
