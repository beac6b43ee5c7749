#pragma once
// Routes the pointer to the UI before the world. UI objects are those with a RectTransform; the
// ones that catch the pointer are Buttons and Images/Texts marked as raycast targets, and the
// top-most is the last one drawn (later in the hierarchy). A tap that starts on the UI belongs to
// it: the world's click handling asks IsPointerOverUI and ignores it.
//
// A Button is clicked when a press starts and ends on it (the nearest Button at or above the UI
// object hit), and sees OnPointerDown / OnPointerUp for long presses.
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace ok {

class Button;
class GameObject;
class Scene;

class EventSystem {
public:
    static EventSystem& Get();

    // The top-most UI object catching the pointer at a canvas point, or null.
    static GameObject* RaycastUI(Vec2 canvasPoint, const Scene* scene = nullptr);
    // The nearest Button at or above the object.
    static Button* ButtonOf(GameObject* object);

    // The press in this frame (or the one still held) started on the UI.
    bool IsPointerOverUI() const { return pressOnUI_; }
    // The UI object the current press started on.
    GameObject* PressTarget() const { return pressTarget_.Get(); }

    // One frame, after Input::BeginFrame (MainLoop).
    void Process(const Scene* scene);
    void Reset();

private:
    bool pressOnUI_ = false;
    ObjectRef pressTarget_;
    Ref<Button> pressed_;
};

}  // namespace ok
