/*
 * Shows the player's switches and page links as a popup and turns taps into changes. Awake finds
 * the child texts and hooks the buttons to their handlers through Wire. A switch tap runs through
 * Toggle, which hands the flip to the callback or to SettingsManager and then rereads the setting
 * for the caption. Link taps follow the same pattern in OpenPage, with UrlOpener as the fallback.
 * Show refreshes the switch captions, since a setting may have changed while the panel was closed.
 */
#include "ui/settings/SettingsPanel.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "platform/Log.h"
#include "persistence/AppVersion.h"
#include "platform/UrlOpener.h"
#include "ui/CancelClickCatcher.h"  // UIManager.h needs it complete
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/settings/SettingsManager.h"

namespace ok {

namespace {
// The order follows the values of SettingType, because buttonTexts_ and labels_ are indexed by
// that value; GraphicsSetting is 2 and so finds GraphicsButtonText.
constexpr std::array<std::string_view, 4> kTextNames{"MusicButtonText", "SoundsButtonText", "GraphicsButtonText",
                                                     "SixtyFPSButtonText"};

// An enum can hold a number outside its named values, so this check comes before its use as an
// array index.
bool Known(SettingType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < 4;
}
}  // namespace

SettingsPanel::SettingsPanel() : PanelPopup(PopupPolicy::For("SettingsPanel")) {}

void SettingsPanel::Awake() {
    PanelPopup::Awake();
    // Handlers are added, not replaced, so wiring a second time would make one tap flip a switch
    // twice.
    if (wiredSettings_) return;
    wiredSettings_ = true;
    GameObject& root = GetGameObject();
    for (std::size_t i = 0; i < kTextNames.size(); ++i) {
        if (GameObject* child = root.Find(kTextNames[i])) buttonTexts_[i] = Ref<Text>(child->GetComponent<Text>());
    }
    versionText_ = "v" + AppVersion::RunningText();
    if (GameObject* child = root.Find("VersionText")) {
        versionTextObject_ = Ref<Text>(child->GetComponent<Text>());
        if (Text* text = versionTextObject_.Get()) text->value = versionText_;
    }
    Wire("MusicButton", &SettingsPanel::UIEvent_MusicButton);
    Wire("SoundsButton", &SettingsPanel::UIEvent_SoundsButton);
    Wire("GraphicsButton", &SettingsPanel::UIEvent_GraphicsButton);
    Wire("SixtyFPSButton", &SettingsPanel::UIEvent_SixtyFPSButton);
    Wire("StatsButton", &SettingsPanel::UIEvent_StatsButton);
    Wire("CommunityButton", &SettingsPanel::UIEvent_CommunityButton);
    Wire("PrivacyPolicyButton", &SettingsPanel::UIEvent_PrivacyPolicyButton);
    Wire("TermsButton", &SettingsPanel::UIEvent_TermsButton);
}

void SettingsPanel::Wire(std::string_view name, void (SettingsPanel::*handler)()) {
    GameObject* child = GetGameObject().Find(name);
    Button* button = child != nullptr ? child->GetComponent<Button>() : nullptr;
    if (button != nullptr) button->OnClick.Add([this, handler] { (this->*handler)(); });
}

void SettingsPanel::Show() {
    PanelPopup::Show();
    UpdateButtonLabel(SettingType::GraphicsSetting);
    UpdateButtonLabel(SettingType::SoundSetting);
    UpdateButtonLabel(SettingType::MusicSetting);
    UpdateButtonLabel(SettingType::SixtyFPSSetting);
}

// The caption is read from SettingsManager right after the flip, so a callback has to change the
// setting before it returns or the old caption stays.
void SettingsPanel::Toggle(SettingType type) {
    if (toggleCallback) toggleCallback(type);
    else SettingsManager::Get().ToggleSetting(type);
    UpdateButtonLabel(type);
    UiSound::Play("ButtonToggle");
}

void SettingsPanel::UIEvent_StatsButton() {
    if (Popup* stats = UIManager::Get().GetStatsPanel()) UIManager::Get().RequestOpen(*stats);
    UiSound::Play("ButtonToggle");
}

std::string_view SettingsPanel::LinkUrl(SettingsLink link) {
    switch (link) {
        case SettingsLink::Community: return DefaultCommunityUrl;
        case SettingsLink::PrivacyPolicy: return DefaultPrivacyPolicyUrl;
        case SettingsLink::Terms: return DefaultTermsUrl;
    }
    return {};
}

void SettingsPanel::OpenPage(SettingsLink link) {
    if (linkCallback) linkCallback(link);
    else UrlOpener::Open(LinkUrl(link));
    UiSound::Play("ButtonToggle");
}

void SettingsPanel::UpdateButtonLabel(SettingType type) {
    if (!Known(type)) {
        Log::Warning("Setting doesn't exist!");
        return;
    }
    const SettingsManager& settings = SettingsManager::Get();
    const bool on = settings.GetSetting(type);
    std::string_view label;
    switch (type) {
        case SettingType::GraphicsSetting: label = on ? "ULTRA" : "FAST"; break;
        // The button offers the change: "ON" switches the 60-fps mode on.
        case SettingType::SixtyFPSSetting: label = on ? "OFF" : "ON"; break;
        default: label = on ? "ON" : "OFF"; break;
    }
    const auto index = static_cast<std::size_t>(type);
    // The caption is stored even if its text object is missing, so Label still has an answer.
    labels_[index] = label;
    if (Text* text = buttonTexts_[index].Get()) text->value = labels_[index];
}

const std::string& SettingsPanel::Label(SettingType type) const {
    // A static empty string gives the returned reference something that outlives the call.
    static const std::string none;
    return Known(type) ? labels_[static_cast<std::size_t>(type)] : none;
}

}  // namespace ok
