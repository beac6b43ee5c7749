#pragma once
// A full-screen, invisible tap area placed behind the open popups: a tap that lands on no
// panel lands here and raises Clicked, and never reaches the battlefield.
#include "engine/Component.h"
#include "engine/Event.h"

namespace ok {

class GameObject;

class CancelClickCatcher : public Component {
public:
    Event<> Clicked;

    // Makes the object a stretched, see-through button and wires it (idempotent).
    void Awake();
    // Builds one under parent (hidden).
    static CancelClickCatcher& Create(GameObject& parent, std::string name = "CancelClickCatcher");

private:
    bool wired_ = false;
};

}  // namespace ok
