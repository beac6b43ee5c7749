// The popup manager's answers for the audio manager: which open panels silence the battle.
#include "audio/AudioFixture.h"
#include "ui/UIManagerAudioState.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/TempDataFolder.h"
#include "ui/CancelClickCatcher.h"
#include "ui/PanelPopup.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

class UiAudioStateTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        UIManager::Reset();
        GameObject& container = SceneManager::Get().ActiveScene()->CreateObject("Panels");
        // Bare objects carrying only a popup and the policy for their name are enough here, so no
        // panel layouts are built.
        for (std::string_view name : UIManager::PanelNames) {
            GameObject& panel = container.CreateChild(std::string(name));
            panel.AddComponent<PanelPopup>(PopupPolicy::For(name));
        }
        CancelClickCatcher& catcher = CancelClickCatcher::Create(container);
        UIManager::Get().Init(container, catcher, nullptr, nullptr, nullptr);
        this->container = &container;
    }
    void TearDown() override {
        // The manager is reset before the base fixture tears down, the reverse of the order in
        // SetUp.
        UIManager::Reset();
        AudioTest::TearDown();
    }
    // Switches the object directly, so no animation has to run. The name must be one of the
    // container's children, because the result of Find is used unchecked.
    void Open(const char* name, bool open) { container->Find(name)->SetActive(open); }

    TempDataFolder folder;
    GameObject* container = nullptr;
};

TEST_F(UiAudioStateTest, BattleSoundsGoOnUnderThePanelsThatWatchTheBattle) {
    struct Case {
        const char* panel;
        bool muted;
    };
    const UIManagerAudioState& state = UIManagerAudioState::Instance();
    EXPECT_FALSE(state.MutesBattleSounds());
    // Each panel is closed again before the next opens, so every answer belongs to one panel
    // alone.
    for (const Case c : {Case{"SettingsPanel", true}, Case{"ShopPanel", true}, Case{"UpgradeSellTower", false},
                         Case{"FastForwardPopup", false}}) {
        Open(c.panel, true);
        EXPECT_EQ(state.MutesBattleSounds(), c.muted) << c.panel;
        EXPECT_EQ(state.UIShouldPauseGame(), UIManager::Get().UIShouldPauseGame()) << c.panel;
        Open(c.panel, false);
    }
    // With the settings open over the upgrade panel, the battle is silent.
    Open("UpgradeSellTower", true);
    Open("SettingsPanel", true);
    EXPECT_TRUE(state.MutesBattleSounds());

    AudioManager& audio = Make();
    audio.SetUiState(&state);
    // A muted one-shot is refused and returns false.
    EXPECT_FALSE(audio.PlayOneShot(audio.Library().ChipCannonFireAdvanced));
    Open("SettingsPanel", false);
    // The upgrade panel is still open here, so the sound returning shows that the settings alone
    // silenced it.
    EXPECT_TRUE(audio.PlayOneShot(audio.Library().ChipCannonFireAdvanced));
}

}  // namespace
}  // namespace ok::test
