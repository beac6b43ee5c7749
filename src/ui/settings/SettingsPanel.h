#pragma once
// The settings popup: four switches (music, sounds, graphics, 60 fps) that apply at once, the
// app's version, and links to the statistics panel and to the maker's pages.
//
// Lives on the "SettingsPanel" object of the popup container. Its children, found by name when it
// wakes: the buttons "MusicButton", "SoundsButton", "GraphicsButton", "SixtyFPSButton",
// "StatsButton", "CommunityButton", "PrivacyPolicyButton", "TermsButton", "CloseButton", and the
// texts "MusicButtonText", "SoundsButtonText", "GraphicsButtonText", "SixtyFPSButtonText",
// "VersionText". Any of them may be missing; the panel then just has less to show.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/Text.h"
#include "ui/PanelPopup.h"
#include "ui/settings/SettingType.h"

namespace ok {

class SettingsPanel : public PanelPopup {
public:
    // The pages behind the link buttons: settings of the build.
    static constexpr std::string_view DefaultCommunityUrl = "https://ovenkeep.example/community";
    static constexpr std::string_view DefaultPrivacyPolicyUrl = "https://ovenkeep.example/privacy";
    static constexpr std::string_view DefaultTermsUrl = "https://ovenkeep.example/terms";

    SettingsPanel();

    std::string communityUrl{DefaultCommunityUrl};
    std::string privacyPolicyUrl{DefaultPrivacyPolicyUrl};
    std::string termsUrl{DefaultTermsUrl};
    // Opens an address in the system browser (the window installs it; none: logged only).
    std::function<void(std::string_view url)> openUrl;

    [[nodiscard]] bool ShouldDimmBackground() const { return true; }

    void Awake() override;
    void Show() override;

    void UIEvent_MusicButton() { Toggle(SettingType::MusicSetting); }
    void UIEvent_SoundsButton() { Toggle(SettingType::SoundSetting); }
    void UIEvent_GraphicsButton() { Toggle(SettingType::GraphicsSetting); }
    void UIEvent_SixtyFPSButton() { Toggle(SettingType::SixtyFPSSetting); }
    void UIEvent_StatsButton();
    void UIEvent_CommunityButton() { OpenPage(communityUrl); }
    void UIEvent_PrivacyPolicyButton() { OpenPage(privacyPolicyUrl); }
    void UIEvent_TermsButton() { OpenPage(termsUrl); }

    void UpdateButtonLabel(SettingType type);
    // The player's flip of a switch; unset, the panel flips it in the settings itself.
    std::function<void(SettingType)> toggleCallback;
    // The caption a switch button shows now ("" before its first refresh).
    [[nodiscard]] const std::string& Label(SettingType type) const;
    [[nodiscard]] const std::string& VersionText() const { return versionText_; }

private:
    void Toggle(SettingType type);
    void OpenPage(const std::string& url);
    void Wire(std::string_view button, void (SettingsPanel::*handler)());

    // musicButtonText, soundsButtonText, graphicsButtonText, sixtyFPSButtonText, by SettingType.
    std::array<Ref<Text>, 4> buttonTexts_{};
    std::array<std::string, 4> labels_{};
    Ref<Text> versionTextObject_;
    std::string versionText_;
    bool wiredSettings_ = false;
};

}  // namespace ok
