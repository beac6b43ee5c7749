#pragma once
// The battle's special-event button: shown exactly while an event is applied and the tutorial is
// done; it opens the event's panel.
namespace ok {

class Battle;
class GameObject;

class EventButton {
public:
    void Build(GameObject& uiRoot, Battle& battle);
    // Once a frame: ends an event whose time is up, then shows or hides the button.
    void Update(const Battle& battle);

    [[nodiscard]] static bool Shown(const Battle& battle);

private:
    GameObject* button_ = nullptr;
};

}  // namespace ok
