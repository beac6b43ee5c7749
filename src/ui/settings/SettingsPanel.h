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

// The maker's pages behind the panel's link buttons.
enum class SettingsLink : int { Community = 0, PrivacyPolicy = 1, Terms = 2 };
inline constexpr int kSettingsLinkCount = 3;

class SettingsPanel : public PanelPopup {
public:
    // The pages behind the link buttons: settings of the build.
    static constexpr std::string_view DefaultCommunityUrl = "https://ovenkeep.example/community";
    static constexpr std::string_view DefaultPrivacyPolicyUrl = "https://ovenkeep.example/privacy";
    static constexpr std::string_view DefaultTermsUrl = "https://ovenkeep.example/terms";

    SettingsPanel();

    // The address of a page: a setting of the build, never read from outside.
    [[nodiscard]] static std::string_view LinkUrl(SettingsLink link);
    // The player's tap on a link; unset, the panel opens the page itself.
    std::function<void(SettingsLink)> linkCallback;

    [[nodiscard]] bool ShouldDimmBackground() const { return true; }

    void Awake() override;
    void Show() override;

    void UIEvent_MusicButton() { Toggle(SettingType::MusicSetting); }
    void UIEvent_SoundsButton() { Toggle(SettingType::SoundSetting); }
    void UIEvent_GraphicsButton() { Toggle(SettingType::GraphicsSetting); }
    void UIEvent_SixtyFPSButton() { Toggle(SettingType::SixtyFPSSetting); }
    void UIEvent_StatsButton();
    void UIEvent_CommunityButton() { OpenPage(SettingsLink::Community); }
    void UIEvent_PrivacyPolicyButton() { OpenPage(SettingsLink::PrivacyPolicy); }
    void UIEvent_TermsButton() { OpenPage(SettingsLink::Terms); }

    void UpdateButtonLabel(SettingType type);
    // The player's flip of a switch; unset, the panel flips it in the settings itself.
    std::function<void(SettingType)> toggleCallback;
    // The caption a switch button shows now ("" before its first refresh).
    [[nodiscard]] const std::string& Label(SettingType type) const;
    [[nodiscard]] const std::string& VersionText() const { return versionText_; }

private:
    void Toggle(SettingType type);
    void OpenPage(SettingsLink link);
    void Wire(std::string_view button, void (SettingsPanel::*handler)());

    // musicButtonText, soundsButtonText, graphicsButtonText, sixtyFPSButtonText, by SettingType.
    std::array<Ref<Text>, 4> buttonTexts_{};
    std::array<std::string, 4> labels_{};
    Ref<Text> versionTextObject_;
    std::string versionText_;
    bool wiredSettings_ = false;
};

}  // namespace ok
