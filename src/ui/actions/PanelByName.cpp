/*
 * Translates between popups and their positions in UIManager::PanelNames, matching by object name.
 */
#include "ui/actions/PanelByName.h"

#include "engine/GameObject.h"
#include "ui/UIManager.h"

namespace ok {

Popup* PanelAt(int index) {
    // The index may come from outside, so both ends are checked before the cast to unsigned.
    if (index < 0 || index >= static_cast<int>(UIManager::PanelNames.size())) return nullptr;
    const std::string_view name = UIManager::PanelNames[static_cast<std::size_t>(index)];
    const UIManager& ui = UIManager::Get();
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        Popup* popup = ui.PopupAt(i);
        // A listed name with no registered popup falls through to null, so callers must test the
        // result.
        if (popup != nullptr && popup->GetGameObject().Name() == name) return popup;
    }
    return nullptr;
}

std::optional<int> PanelIndexNamed(std::string_view name) {
    for (std::size_t i = 0; i < UIManager::PanelNames.size(); ++i) {
        if (UIManager::PanelNames[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Empty when the popup's object name is not in the list.
std::optional<int> PanelIndexOf(const Popup& popup) { return PanelIndexNamed(popup.GetGameObject().Name()); }

}  // namespace ok
