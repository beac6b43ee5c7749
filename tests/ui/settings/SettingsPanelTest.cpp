// The settings popup: its labels, its buttons pressed as a player would, and the links.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/CancelClickCatcher.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/settings/SettingsFixture.h"
#include "ui/settings/SettingsPanel.h"
#include "platform/UrlOpener.h"

namespace ok::test {
namespace {

// Builds the popup's object tree by hand, wakes the panel on it and then presses its buttons,
// checking captions, settings, sounds and opened links. A press runs from the Button component
// through the panel into the settings manager or the URL opener, and the recorders here keep what
// came out. The base set-up has to run first because it creates the scene that holds the tree. The
// teardown removes the sound player and the opener before the base fixture is torn down.
class SettingsPanelTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        UIManager::Reset();
        UiSound::SetPlayer([this](std::string_view slot) { sounds.emplace_back(slot); });
        Settings().Setup(&storage);
        GameObject& root = SceneManager::Get().ActiveScene()->CreateObject("SettingsPanel");
        for (const char* name : {"MusicButton", "SoundsButton", "GraphicsButton", "SixtyFPSButton", "StatsButton",
                                 "CommunityButton", "PrivacyPolicyButton", "TermsButton", "CloseButton"}) {
            GameObject& button = root.CreateChild(name);
            button.AddComponent<Button>();
            // Captions are looked up by object name, so each button gets a text child called after
            // it, such as MusicButton with MusicButtonText.
            button.CreateChild(std::string(name) + "Text").AddComponent<Text>();
        }
        // This puts a second SoundsButtonText directly under the root, beside the one the loop
        // made inside the button. The tests read the sound caption through panel->Label instead of
        // by name.
        root.CreateChild("SoundsButtonText").AddComponent<Text>();
        root.CreateChild("VersionText").AddComponent<Text>();
        panel = &root.AddComponent<SettingsPanel>();
        UrlOpener::Set(opener);
        // The root is inactive before Awake, so the active state checked after Show must come from
        // Show.
        root.SetActive(false);
        panel->Awake();
        // The local reference hides the member of the same name, hence the explicit this.
        this->root = &root;
    }
    void TearDown() override {
        // The player lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        UiSound::SetPlayer(nullptr);
        UrlOpener::Set(nullptr);
        UIManager::Reset();
        SettingsTest::TearDown();
    }

    // The name must exist in the tree and carry a Text; the lookup isn't checked for null.
    std::string Caption(const char* textName) const { return root->Find(textName)->GetComponent<Text>()->value; }
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void Press(const char* button) { ASSERT_TRUE(root->Find(button)->GetComponent<Button>()->Press()) << button; }

    GameObject* root = nullptr;
    SettingsPanel* panel = nullptr;
    std::vector<std::string> sounds;
    struct RecordingOpener final : IUrlOpener {
        bool Open(std::string_view url) override {
            opened.emplace_back(url);
            return true;
        }
        std::vector<std::string> opened;
    };
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(SettingsPanelTest, ShowRefreshesEveryLabel) {
    panel->Show();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(Caption("MusicButtonText"), "ON");
    EXPECT_EQ(Caption("GraphicsButtonText"), "ULTRA");
    EXPECT_EQ(Caption("SixtyFPSButtonText"), "OFF") << "the 60-fps button offers the change";
    EXPECT_EQ(panel->Label(SettingType::SoundSetting), "ON");
    EXPECT_EQ(Caption("VersionText"), std::string("v") + OK_APP_VERSION);
}

TEST_F(SettingsPanelTest, EachSwitchButtonTogglesRelabelsAndClicks) {
    struct Case {
        const char* button;
        SettingType type;
        // The caption expected while the setting is false. It reads "ON" for the 60-fps row
        // because that button names the change it offers.
        const char* off;
        const char* on;
    };
    const Case cases[] = {{"MusicButton", SettingType::MusicSetting, "OFF", "ON"},
                          {"SoundsButton", SettingType::SoundSetting, "OFF", "ON"},
                          {"GraphicsButton", SettingType::GraphicsSetting, "FAST", "ULTRA"},
                          {"SixtyFPSButton", SettingType::SixtyFPSSetting, "ON", "OFF"}};
    panel->Show();
    for (const Case& c : cases) {
        // Clearing first lets the comparison demand exactly one sound from the press that follows.
        sounds.clear();
        Press(c.button);
        EXPECT_FALSE(Settings().GetSetting(c.type)) << c.button;
        EXPECT_EQ(panel->Label(c.type), c.off) << c.button;
        EXPECT_EQ(sounds, std::vector<std::string>{"ButtonToggle"}) << c.button;
        Press(c.button);
        EXPECT_EQ(panel->Label(c.type), c.on) << c.button;
    }
    // The loop pressed each button twice and left 60 fps on, so this third press turns it off and
    // brings the rate to 30.
    Press("SixtyFPSButton");
    EXPECT_EQ(frameRate, 30);
    EXPECT_EQ(Caption("SixtyFPSButtonText"), "ON");
}

TEST_F(SettingsPanelTest, LinksOpenTheirPagesWithAClick) {
    panel->Show();
    // Drops whatever Show may have played, so the count of three belongs to the three links.
    sounds.clear();
    Press("CommunityButton");
    Press("PrivacyPolicyButton");
    Press("TermsButton");
    EXPECT_EQ(opener->opened, (std::vector<std::string>{std::string(SettingsPanel::DefaultCommunityUrl),
                                                        std::string(SettingsPanel::DefaultPrivacyPolicyUrl),
                                                        std::string(SettingsPanel::DefaultTermsUrl)}));
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(SettingsPanelTest, UnknownSettingLabelIsLogged) {
    panel->UpdateButtonLabel(static_cast<SettingType>(9));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Setting doesn't exist!"));
    EXPECT_TRUE(panel->ShouldDimmBackground());
}

}  // namespace
}  // namespace ok::test
