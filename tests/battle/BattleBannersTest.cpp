// The short banners over the battle and what they hold back: a closed spot names the wave that
// opens it, taps on the battlefield (and the fast-forward button) wait while any banner or a
// modal panel shows, and a lost wave leaves nothing open behind the lose panel.
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/NullAudioBackend.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/WorldTransitionFade.h"
#include "persistence/GameData.h"
#include "ui/Popup.h"
#include "battle/BattleFixture.h"
#include "battle/tutorial/TutorialManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "enemies/EnemiesController.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "ui/CancelClickCatcher.h"
#include "ui/UIManager.h"
#include "ui/panels/UpgradeSellTower.h"

namespace ok::test {
namespace {

// Drives a loaded battle through injected taps and hand-run frames, then reads back the banners,
// the battle's tap gate and the fast-forward button. PlayingBattle brings a test to a quiet state
// with no banner up, while the tests about the opening call LoadBattle directly because that state
// would skip what they check. Timing matters throughout: every Tap also runs a frame, and the
// waits are chosen to fall just inside or just past a banner's or fade's length.
class BattleBanners : public BattleFixture {
protected:
    // A player past the tutorial, one tower standing, the first wave banner gone.
    Battle& PlayingBattle() {
        Battle& b = LoadBattle();
        b.GetTutorial()->SetState(TutorialState::TUTORIAL_DONE);
        EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
        RunSeconds(3.0f);
        return b;
    }
    // Gives the first closed spot in the manager's order, or null when every spot is open, so
    // callers assert on it before tapping.
    TowerSpot* LockedSpot() const {
        for (TowerSpot* spot : battle().GetTowerSpotManager()->GetTowerSpots()) {
            if (spot->Locked) return spot;
        }
        return nullptr;
    }
    // Runs one 1/60 s frame after injecting the tap so the battle can react before this returns;
    // callers can check the outcome at once.
    void Tap(const TowerSpot& spot) {
        const Vec3 p = spot.GetTransform().Position();
        Input::Get().InjectTapAtWorld({p.x, p.y});
        MainLoop::Tick(1.0f / 60.0f);
    }
    // Looks the button up in the active scene on each call, so it also finds the right one after a
    // scene change; don't keep the reference across a load.
    static Button& FastForwardButton() {
        GameObject* ff = SceneManager::Get().ActiveScene()->Find("FastForwardButton");
        EXPECT_NE(ff, nullptr);
        return *ff->GetComponent<Button>();
    }
};

TEST_F(BattleBanners, AClosedSpotNamesItsWaveForTwoSecondsAndHoldsTapsMeanwhile) {
    Battle& b = PlayingBattle();
    TowerSpot* locked = LockedSpot();
    ASSERT_NE(locked, nullptr);
    int buyAsks = 0;
    b.OnBuyPanelRequested.Add([&](TowerSpot*) { ++buyAsks; });

    Tap(*locked);
    ASSERT_TRUE(b.GetReachWaveBanner().IsShowing());
    // The text names the wave before the opening one: a spot with unlocksAtLevel 5 reads "Complete
    // Wave 4 to Unlock".
    EXPECT_EQ(b.GetReachWaveBanner().Text(), "Complete Wave " + std::to_string(locked->unlocksAtLevel() - 1) + " to Unlock");
    EXPECT_EQ(buyAsks, 0) << "a closed spot opens no panel";
    EXPECT_FALSE(UIManager::Get().IsPopupVisible());

    // Meanwhile a tap on an open spot does nothing and fast forward cannot be pressed.
    MainLoop::Tick(1.0f / 60.0f);
    // The extra frame above began with the banner already up, so both the tap gate and the button
    // have had a whole frame to take it into account.
    EXPECT_FALSE(b.TapsHandled());
    EXPECT_FALSE(FastForwardButton().interactable);
    Tap(Spot(1));
    EXPECT_EQ(buyAsks, 0);
    RunSeconds(0.25f);
    EXPECT_NEAR(b.GetReachWaveBanner().Scale(), 1.0f, 1e-4f) << "fully grown after a quarter second";

    // Two single frames, 0.25 s and 1.75 s add up to about 2.03 s since the banner appeared, just
    // past its two seconds.
    RunSeconds(1.75f);
    EXPECT_FALSE(b.GetReachWaveBanner().IsShowing());
    EXPECT_TRUE(b.TapsHandled());
    EXPECT_TRUE(FastForwardButton().interactable);
    // The count reaches 1 and not 2, which shows that the tap made under the banner was dropped,
    // not kept for later.
    Tap(Spot(1));
    EXPECT_EQ(buyAsks, 1);
}

TEST_F(BattleBanners, AClosedSpotDuringTheTutorialStaysSilent) {
    Battle& b = LoadBattle();
    ASSERT_FALSE(b.GetTutorial()->IsDone());
    TowerSpot* locked = LockedSpot();
    ASSERT_NE(locked, nullptr);
    RunSeconds(3.0f);
    Tap(*locked);
    EXPECT_FALSE(b.GetReachWaveBanner().IsShowing());
}

TEST_F(BattleBanners, FastForwardIsUsableOnlyInFramesWhoseTapsReachTheBattlefield) {
    Battle& b = LoadBattle();
    EXPECT_FALSE(b.TapsHandled()) << "before the first frame";
    EXPECT_FALSE(FastForwardButton().interactable) << "before the HUD's first update";
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_FALSE(FastForwardButton().interactable) << "hidden and unusable in the tutorial's first step";

    b.GetTutorial()->SetState(TutorialState::TUTORIAL_DONE);
    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    b.SetWave(4);  // a checkpoint: its banner holds taps for 2.5 s
    b.ShowWaveBanner();
    MainLoop::Tick(1.0f / 60.0f);
    ASSERT_TRUE(b.GetWaveBanner().IsShowing());
    EXPECT_FALSE(FastForwardButton().interactable) << "under the checkpoint banner";
    RunSeconds(3.0f);
    // A modal panel left open would keep the button off, just as the buy panel does below, and
    // hide whether the banner had let go.
    UIManager::Get().HideAllPanels();  // the reward the checkpoint may announce
    RunSeconds(0.5f);
    EXPECT_TRUE(FastForwardButton().interactable);

    Tap(Spot(1));  // the buy panel is modal
    RunSeconds(0.5f);
    ASSERT_TRUE(UIManager::Get().ModalPanelVisible());
    EXPECT_FALSE(b.TapsHandled());
    EXPECT_FALSE(FastForwardButton().interactable) << "under the buy panel";
}

TEST_F(BattleBanners, ALostWaveLeavesNoPanelNorSelectionNorBannerBehind) {
    Battle& b = PlayingBattle();
    Tap(Spot(0));
    RunSeconds(0.5f);
    UpgradeSellTower* upgrade = UIManager::Get().GetUpgradeSellTower();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->IsVisible());
    ASSERT_NE(b.SelectedTower(), nullptr);
    b.ShowProtectTheRecipe();

    b.GetEnemiesController()->SpawnEnemy(EnemyType::Speedy, 1, 1e6f, false, true);
    // Steps frame by frame for at most 7200 frames, 120 s of game time, and stops as soon as the
    // wave is lost; the assert after it catches running out of time.
    for (int frame = 0; frame < 60 * 120 && !b.GetLoseState().visible; ++frame) RunSeconds(1.0f / 60.0f);
    ASSERT_TRUE(b.GetLoseState().visible);
    RunSeconds(0.5f);
    EXPECT_FALSE(upgrade->IsVisible());
    // The battle and the UI manager each report a selected tower, so both must be cleared.
    EXPECT_EQ(b.SelectedTower(), nullptr);
    EXPECT_EQ(UIManager::Get().GetSelectedTower(), nullptr);
    EXPECT_FALSE(b.GetProtectTheRecipeBanner().IsShowing());
    EXPECT_FALSE(b.GetReachWaveBanner().IsShowing());
}

TEST_F(BattleBanners, TheFirstWaveBannerWaitsForTheGreetingPanels) {
    Battle& b = LoadBattle();
    Popup* welcome = UIManager::Get().GetIdleBonusPanel();
    ASSERT_NE(welcome, nullptr);
    // Shown before any frame has run, so the banner gets no chance to start first.
    welcome->ShowWithoutTriggeringAnimation();
    RunSeconds(1.0f);
    EXPECT_TRUE(b.waitingToShowFirstWaveBanner) << "the away earnings are offered first";
    welcome->HideWithoutTriggeringAnimation();
    RunSeconds(0.5f);
    EXPECT_FALSE(b.waitingToShowFirstWaveBanner);
}

TEST_F(BattleBanners, AReloadGoesIntoBlackHoldingTheBattleAndTheMusicGoesOnWhereItWas) {
    AudioManager& audio = AudioManager::Create(std::make_unique<NullAudioBackend>());
    Battle& b = PlayingBattle();
    const WorldTransitionFade* opening = b.GetTransitionFade();
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(opening->IsActive()) << "the opening fade is gone after half a second";

    const float played = b.GameDuration;
    // The reload brings up the same scene by name, so only the serial tells the new one from the
    // old.
    const uint64_t scene = SceneManager::Get().ActiveSerial();
    b.ReloadScene();
    ASSERT_GT(audio.CurrentMusicTime(), 0.0f);
    EXPECT_EQ(GameData().LastMusicPlayTime(), 0.0f);
    RunSeconds(0.25f);
    EXPECT_EQ(SceneManager::Get().ActiveSerial(), scene) << "still fading";
    EXPECT_TRUE(b.GetTransitionFade()->IsCovering());
    EXPECT_EQ(b.GameDuration, played) << "the battle stands still under the fade";
    // The new scene appeared after the check at 0.25 s, so it is at most 0.35 s old here, and its
    // own half-second opening fade is still running.
    RunSeconds(0.35f);
    ASSERT_NE(SceneManager::Get().ActiveSerial(), scene);
    Battle* fresh = MainScene::ActiveBattle();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetTransitionFade()->IsActive()) << "the new scene comes out of black";
    // Reads the stored document itself, so the position is known to have been written out.
    EXPECT_NE(data_.Read("game").find("last_music_play_time"), std::string::npos);
    EXPECT_GT(GameData().LastMusicPlayTime(), 0.0f) << "saved where the music was when the scene was left";
}

}  // namespace
}  // namespace ok::test
