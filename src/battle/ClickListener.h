#pragma once
// Turns this frame's tap on the battlefield into a Clickable's OnClicked, or a miss.
#include "engine/Event.h"

namespace ok {

class GameObject;

class ClickListener {
public:
    Event<> OnMissClick;

    // Looks at whether the primary pointer went down in this frame and routes the tap.
    void Handle();
    // The first object carrying a Clickable under the pointer, or null.
    [[nodiscard]] GameObject* GetClickable() const;
};

}  // namespace ok
