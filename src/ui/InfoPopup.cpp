/*
 * Puts a given title and text into the popup's children, and on OK plays a sound and asks
 * UIManager to close it. A child that isn't found is skipped.
 */
#include "ui/InfoPopup.h"

#include "ui/UIManager.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/UiSound.h"

namespace ok {

void InfoPopup::Awake() {
    PanelPopup::Awake();
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    if (GameObject* t = o.Find("Title")) title_ = t->GetComponent<Text>();
    if (GameObject* b = o.Find("Body")) body_ = b->GetComponent<Text>();
    if (GameObject* ok = o.Find("OkButton")) {
        if (auto* button = ok->GetComponent<Button>()) button->OnClick.Add([this] { UIEvent_OkButton(); });
    }
}

void InfoPopup::SetData(std::string_view title, std::string_view text) {
    // Lets SetData be called before Awake has run; wired_ then keeps the later Awake from adding a
    // second OK handler.
    if (title_ == nullptr && body_ == nullptr) Awake();
    if (title_ != nullptr) title_->value = std::string(title);
    if (body_ != nullptr) body_->value = std::string(text);
}

void InfoPopup::UIEvent_OkButton() {
    UiSound::Play("ButtonToggle");
    UIManager::Get().RequestClose(*this);
}

}  // namespace ok
