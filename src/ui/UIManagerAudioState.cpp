/*
 * Answers two questions from the popup manager's current state on each call and keeps none of its
 * own: whether battle sounds are muted, and whether the interface pauses the game.
 */
#include "ui/UIManagerAudioState.h"

#include <string_view>

#include "engine/GameObject.h"
#include "ui/CancelClickCatcher.h"  // UIManager.h needs it complete
#include "ui/UIManager.h"

namespace ok {

namespace {
// Panels that watch the battle: its sounds go on under them.
bool KeepsBattleSounds(const Popup& popup) {
    // Matched by object name, so renaming either panel's object makes it mute the battle.
    const std::string_view name = popup.GetGameObject().Name();
    return name == "FastForwardPopup" || name == "UpgradeSellTower";
}
}  // namespace

UIManagerAudioState& UIManagerAudioState::Instance() {
    static UIManagerAudioState instance;
    return instance;
}

bool UIManagerAudioState::MutesBattleSounds() const {
    const UIManager& ui = UIManager::Get();
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        const Popup* popup = ui.PopupAt(i);
        // One such popup is enough: an exempt panel open beside another modal one does not keep
        // the sounds on.
        if (popup != nullptr && popup->IsVisible() && popup->IsModal() && !KeepsBattleSounds(*popup)) return true;
    }
    return false;
}

bool UIManagerAudioState::UIShouldPauseGame() const { return UIManager::Get().UIShouldPauseGame(); }

}  // namespace ok
