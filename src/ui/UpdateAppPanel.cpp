/*
 * Fills the update panel and wires its button to open the store page and close the panel. Build
 * creates the button by name, and Awake finds it again by that same name, so the two must agree.
 */
#include "ui/UpdateAppPanel.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/AppSettings.h"
#include "platform/UrlOpener.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {

void OpenStorePage() { UrlOpener::Open(AppSettings::Get().storePage); }

void UpdateAppPanel::Build(GameObject& panel) {
    if (GameObject* body = panel.Find("Body")) {
        // Without a Body that carries a Text, the message is left out and the button is still
        // built.
        if (auto* text = body->GetComponent<Text>()) {
            text->value = "A new version of Oven Keep is out, with fresh recipes and fixes.\n\nUpdate now to keep baking!";
        }
    }
    PlainButton(panel, "UpdateButton", "Update", {0, -400}, {420, 130}, Color(0.3f, 0.7f, 0.3f, 1.0f), 52);
}

UpdateAppPanel::UpdateAppPanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

void UpdateAppPanel::Awake() {
    PanelPopup::Awake();
    // A repeated Awake would otherwise add a second handler, and one press would open the store
    // twice.
    if (wiredUpdate_) return;
    wiredUpdate_ = true;
    if (GameObject* update = GetGameObject().Find("UpdateButton")) {
        if (auto* button = update->GetComponent<Button>()) button->OnClick.Add([this] { UiEvent_UpdateButton(); });
    }
}

void UpdateAppPanel::UiEvent_UpdateButton() {
    UiSound::Play("ButtonToggle");
    OpenStorePage();
    UIManager::Get().RequestClose(*this);
}

}  // namespace ok
