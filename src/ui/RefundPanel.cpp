/*
 * Tells the player once about a refund waiting in Preferences: Awake hooks Announce to the show
 * event, and Announce reads the amount, writes the text and then zeroes the stored value.
 */
#include "ui/RefundPanel.h"

#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/Preferences.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {

RefundPanel::RefundPanel() : PanelPopup(PopupPolicy::For("RefundPanel")) {}

void RefundPanel::Awake() {
    PanelPopup::Awake();
    if (wiredRefund_) return;
    wiredRefund_ = true;
    GameObject& o = GetGameObject();
    if (GameObject* body = o.Find("Body")) description_ = body->GetComponent<Text>();
    if (GameObject* ok = o.Find("OkButton")) {
        if (auto* button = ok->GetComponent<Button>()) button->OnClick.Add([this] { UiEvent_OkButton(); });
    }
    // Only a popup that really opens tells the amount; a refused show leaves it waiting.
    OnShow.Add([this] { Announce(); });
}

int RefundPanel::PendingRefund() { return Preferences::Get().GetInt(RefundedKey, 0); }

std::string RefundPanel::Description(std::uint64_t total) {
    return "You got +" + NumberFormatter::Format(total) + " rainbow cookies from price changes!";
}

void RefundPanel::Announce() {
    // Read before the reset below, which wipes the amount. A negative value is shown as 0, because
    // casting -5 to an unsigned 64-bit type would give a huge number.
    const int total = PendingRefund();
    if (description_ != nullptr) description_->value = Description(total > 0 ? static_cast<std::uint64_t>(total) : 0);
    Preferences& prefs = Preferences::Get();
    prefs.SetInt(RefundedKey, 0);
    // Saved at once, so a restart does not announce the same refund again.
    prefs.Save();
}

void RefundPanel::UiEvent_OkButton() {
    UiSound::Play("ButtonToggle");
    UIManager::Get().RequestClose(*this);
}

}  // namespace ok
