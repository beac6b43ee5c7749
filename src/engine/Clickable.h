#pragma once
// Marks a world object the player can tap. The physics ray cast finds it through its Collider2D
// (or, lacking one, its Sprite's rectangle); the battle's click listener raises OnClicked.
#include "engine/Component.h"
#include "engine/Event.h"

namespace ok {

class Clickable : public CloneableComponent<Clickable> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Clickable;
    using BuiltinType = Clickable;

    Event<GameObject&> OnClicked;

    void Click() { OnClicked.Invoke(GetGameObject()); }
};

}  // namespace ok
