/*
 * Finds the UI object under the pointer and turns presses and releases into button events. Process
 * hit-tests on the press, remembers the object and its button, then hit-tests again on the release
 * to decide whether it was a click. Between the two it keeps references that notice destruction,
 * not raw pointers, because the objects may be gone by then.
 */
#include "engine/EventSystem.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace ok {
namespace {

bool CatchesPointer(const GameObject& o) {
    if (const Button* b = o.GetComponent<Button>(); b != nullptr && b->IsEnabled()) return true;
    if (const Image* i = o.GetComponent<Image>(); i != nullptr && i->IsEnabled() && i->raycastTarget) return true;
    if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->IsEnabled() && t->raycastTarget) return true;
    return false;
}

void Walk(const GameObject& o, Vec2 p, GameObject*& top) {
    // Returning here drops the whole subtree, so an active child of an inactive object cannot be
    // hit.
    if (!o.ActiveSelf() || o.IsDestroyPending()) return;
    if (const RectTransform* rt = o.GetComponent<RectTransform>(); rt != nullptr && rt->IsEnabled() && CatchesPointer(o)) {
        // Parents are visited before children and earlier siblings before later ones, so a later
        // hit overwrites an earlier one and the last stands.
        if (rt->CanvasRect().Contains(p)) top = const_cast<GameObject*>(&o);
    }
    for (const auto& child : o.Children()) Walk(*child, p, top);
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem instance;
    return instance;
}

GameObject* EventSystem::RaycastUI(Vec2 canvasPoint, const Scene* scene) {
    if (scene == nullptr) scene = SceneManager::Get().ActiveScene();
    if (scene == nullptr) return nullptr;
    GameObject* top = nullptr;
    for (const auto& root : scene->Roots()) Walk(*root, canvasPoint, top);
    return top;
}

Button* EventSystem::ButtonOf(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (Button* b = o->GetComponent<Button>(); b != nullptr && b->IsEnabled()) return b;
    }
    return nullptr;
}

void EventSystem::Process(const Scene* scene) {
    const Input& input = Input::Get();
    if (input.PointerDown()) {
        GameObject* hit = RaycastUI(input.PointerCanvasPosition(), scene);
        pressOnUI_ = hit != nullptr;
        pressTarget_ = ObjectRef(hit);
        Button* button = ButtonOf(hit);
        // A button that cannot be pressed still keeps the tap from the world, but sees nothing of it.
        pressed_ = Ref<Button>(button != nullptr && button->CanBePressed() ? button : nullptr);
        if (Button* b = pressed_.Get()) b->OnPointerDown.Invoke();
    }
    if (input.PointerUp()) {
        if (Button* b = pressed_.Get()) {
            b->OnPointerUp.Invoke();
            GameObject* hit = RaycastUI(input.PointerCanvasPosition(), scene);
            // The OnPointerUp handler may have destroyed the button, so the reference is read
            // again before b is used.
            if (pressed_.Get() == b && ButtonOf(hit) == b) b->Press();
        }
        // Only the button is forgotten in the release frame. pressOnUI_ and pressTarget_ keep
        // their values so that click handling in this frame can still ask about them; the branch
        // below clears them once the pointer is idle.
        pressed_.Reset();
    } else if (!input.PointerHeld() && !input.PointerDown()) {
        pressOnUI_ = false;
        pressTarget_.Reset();
        pressed_.Reset();
    }
}

void EventSystem::Reset() { *this = EventSystem(); }

}  // namespace ok
