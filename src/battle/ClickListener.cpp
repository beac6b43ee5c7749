#include "battle/ClickListener.h"

#include "engine/Clickable.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

namespace ok {

void ClickListener::Handle() {
    const Input& input = Input::Get();
    // A press the interface took (a button, a panel) is not a tap on the battlefield.
    if (!input.PointerDown() || EventSystem::Get().IsPointerOverUI()) return;
    if (GameObject* hit = GetClickable()) {
        if (auto* clickable = hit->GetComponent<Clickable>()) {
            clickable->Click();
            return;
        }
    }
    OnMissClick.Invoke();
}

GameObject* ClickListener::GetClickable() const {
    return Physics2D::RaycastClickable(Input::Get().PointerWorldPosition());
}

}  // namespace ok
