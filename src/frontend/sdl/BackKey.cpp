#include "frontend/sdl/BackKey.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

// Where an object comes in the depth-first drawing order: the sibling index of its root among
// the scene's roots, then of each ancestor below it. Later paths draw on top.
std::vector<std::size_t> DrawPath(const GameObject& object) {
    std::vector<std::size_t> path;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Popup* BackKey::TopmostOpenPopup() {
    const UIManager& ui = UIManager::Get();
    Popup* top = nullptr;
    std::vector<std::size_t> topPath;
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        Popup* popup = ui.PopupAt(i);
        if (popup == nullptr || !popup->IsOpen() || !popup->GetGameObject().ActiveInHierarchy()) continue;
        std::vector<std::size_t> path = DrawPath(popup->GetGameObject());
        if (top == nullptr || topPath < path) {
            top = popup;
            topPath = std::move(path);
        }
    }
    return top;
}

bool BackKey::Press() {
    UIManager& ui = UIManager::Get();
    Popup* top = TopmostOpenPopup();
    if (top == nullptr) return false;
    if (top->IsDismissable()) {
        ui.CancelCatcher_Clicked();
        return true;
    }
    // A tap beside the upgrade panel may land on another tower and move the panel there; the
    // key has no place, so it only closes the panel (its range circle and selection with it).
    if (UpgradeSellTower* upgrade = ui.GetUpgradeSellTower(); upgrade != nullptr && top == upgrade) {
        upgrade->Dismiss();
        return true;
    }
    return false;
}

}  // namespace ok
