#pragma once
// The battle's special-event button: shown exactly while an event is applied and the tutorial is
// done; it opens the event's panel.
namespace ok {

class Battle;
class GameObject;
struct Rect;

class EventButton {
public:
    // At a canvas rectangle (the HUD chooses it clear of the field).
    void Build(GameObject& uiRoot, Battle& battle, const Rect& place);
    // Once a frame: ends an event whose time is up, then shows or hides the button.
    void Update(const Battle& battle);

    [[nodiscard]] static bool Shown(const Battle& battle);

private:
    GameObject* button_ = nullptr;
};

}  // namespace ok
