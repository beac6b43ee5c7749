/*
 * Drives the popup manager through a UiTestScene, which binds it to real panels and runs its
 * refresh on every frame. The tests follow a popup from Show, through its animation, onto the
 * dismiss stack and off again by a tap outside, and check the pause and blur answers on the way.
 * Showing and hiding take time, and most requests made during an animation are refused, so the
 * tests run frames between steps. The last ones cover the confirmed reward popups kept on disk and
 * the info popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/DiskPersistentData.h"
#include "platform/Log.h"
#include "ui/InfoPopup.h"
#include "ui/UiTestScene.h"

namespace ok::test {
namespace {

// Turns the stack into object names in the same order, so a failed comparison prints something
// readable.
std::vector<std::string> Names(const std::vector<Popup*>& popups) {
    std::vector<std::string> out;
    for (const Popup* p : popups) out.push_back(p->GetGameObject().Name());
    return out;
}

TEST(UIManagerRegistry, RegistersEveryPanelInOrderWithTheChestViewLast) {
    UiTestScene s;
    UIManager& ui = s.ui();
    ASSERT_EQ(ui.PopupCount(), UIManager::PanelNames.size());  // the piggy indicator out, the chest in
    // The first panel name is the piggy indicator, which is not registered as a popup, so names
    // run one ahead of slots: PanelNames[1] sits in slot 0. The loop ends at the slot before last,
    // leaving the final one to the chest view.
    for (std::size_t i = 1; i < UIManager::PanelNames.size(); ++i) {
        ASSERT_NE(ui.PopupAt(i - 1), nullptr);
        EXPECT_EQ(ui.PopupAt(i - 1)->GetGameObject().Name(), UIManager::PanelNames[i]);
    }
    EXPECT_EQ(ui.PopupAt(ui.PopupCount() - 1)->GetGameObject().Name(), "ChestOpening");
    EXPECT_NE(ui.GetPiggyIndicator(), nullptr);
    EXPECT_NE(ui.GetBuyTower(), nullptr);
    EXPECT_NE(ui.GetUpgradeSellTower(), nullptr);
    EXPECT_NE(ui.GetInfoPopup(), nullptr);
    // Every panel starts hidden and nothing pauses.
    EXPECT_FALSE(ui.IsPopupVisible());
    EXPECT_FALSE(ui.UIShouldPauseGame());
}

TEST(UIManagerRegistry, EachPanelAnswersItsPolicy) {
    UiTestScene s;
    struct Case {
        std::string name;
        bool dismissable, last, pauses, blurs;
    };
    const Case cases[] = {
        {"UpgradeSellTower", false, false, false, false}, {"FastForwardPopup", false, false, false, false},
        {"DebugPanel", false, false, true, false},        {"LoseGame", false, false, true, true},
        {"RewardPopup", false, false, true, true},        {"IdleBonusPanel", false, false, true, true},
        {"LoginStreakPanel", false, false, true, true},   {"PrestigeCompletePanel", false, false, true, true},
        {"ChestOpening", false, false, true, true},       {"DronePanel", true, true, true, true},
        {"NewBuyTower", true, false, true, true},         {"ShopPanel", true, false, true, true},
        {"SettingsPanel", true, false, true, true},       {"InfoPopup", true, false, true, true},
    };
    UIManager& ui = s.ui();
    for (const Case& c : cases) {
        const Popup* found = nullptr;
        for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
            if (ui.PopupAt(i)->GetGameObject().Name() == c.name) found = ui.PopupAt(i);
        }
        // Stops the test before the checks below use a null pointer, and names the panel that was
        // not found.
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->IsDismissable(), c.dismissable) << c.name;
        EXPECT_EQ(found->DismissesLast(), c.last) << c.name;
        EXPECT_EQ(found->ShouldPauseGame(), c.pauses) << c.name;
        EXPECT_EQ(found->ShouldBlurBackground(), c.blurs) << c.name;
        // Modality is separate from the other answers: even the upgrade panel, which neither
        // pauses nor blurs, is modal.
        EXPECT_TRUE(found->IsModal()) << c.name;
    }
}

TEST(UIManagerDismiss, TapsOutsideCloseTheNewestFirstAndTheDroneLast) {
    UiTestScene s;
    UIManager& ui = s.ui();
    s.Open(ui.GetShopPanel());
    s.Open(ui.GetDronePanel());
    s.Open(ui.GetCardsPanel());
    // Opened in the order shop, drone, cards. Newest first would give cards, drone, shop, but the
    // drone panel dismisses last and so goes behind the shop.
    EXPECT_EQ(Names(ui.ActivePopups()), (std::vector<std::string>{"CardsPanel", "ShopPanel", "DronePanel"}));

    s.TapOutside();
    // The hide has to finish before the next tap, because a popup refuses to hide while another
    // one animates.
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.GetCardsPanel()->IsVisible());
    EXPECT_TRUE(ui.GetShopPanel()->IsVisible());
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.GetShopPanel()->IsVisible());
    EXPECT_TRUE(ui.GetDronePanel()->IsVisible());
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.IsPopupVisible());
    EXPECT_FALSE(ui.GetCancelCatcher()->GetGameObject().ActiveSelf());

    LogCapture log;
    // The catcher is inactive once the stack is empty, so its handler is called directly to reach
    // the empty case.
    ui.CancelCatcher_Clicked();
    EXPECT_TRUE(log.Contains("No active popups to dismiss!"));
}

TEST(UIManagerDismiss, AChestOpenedOverTheShopLeavesTheShopOnTheStackAndTheBlurOn) {
    UiTestScene s;
    UIManager& ui = s.ui();
    s.Open(ui.GetShopPanel());
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 1.0f);
    s.Open(ui.GetChestOpening());
    // The chest view is not dismissable and stays off the stack, though it is on screen above the
    // shop.
    EXPECT_EQ(Names(ui.ActivePopups()), (std::vector<std::string>{"ShopPanel"}));
    ui.GetChestOpening()->Hide(true, nullptr);
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.GetChestOpening()->IsVisible());
    EXPECT_TRUE(ui.ShouldBlur());
    // The blur follows what is still open, so closing the chest must not clear it while the shop
    // remains.
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 1.0f);
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.GetShopPanel()->IsVisible());
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 0.0f);
}

TEST(UIManagerDismiss, ANonDismissablePanelIgnoresTapsOutside) {
    UiTestScene s;
    UIManager& ui = s.ui();
    s.Open(ui.GetRewardPopup());
    LogCapture log;
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_TRUE(ui.GetRewardPopup()->IsVisible());
    // The message shows that the tap did reach the manager, which then found nothing it may
    // dismiss.
    EXPECT_TRUE(log.Contains("No active popups to dismiss!"));
}

TEST(UIManagerDismiss, TheForcedFirstPurchaseKeepsTheBuyPanelOpen) {
    UiTestScene s;
    // Set before the panel opens, because the close button is already expected to be hidden once
    // it has.
    UiTutorial::isForcingFirstBuy() = [] { return true; };
    UIManager& ui = s.ui();
    s.Open(ui.GetBuyTower());
    EXPECT_FALSE(ui.GetBuyTower()->GetGameObject().Find("CloseButton")->ActiveSelf());
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_TRUE(ui.GetBuyTower()->IsVisible());
    // The answer is asked for again at each tap, so the panel that is already open becomes
    // dismissable without being shown anew.
    UiTutorial::isForcingFirstBuy() = [] { return false; };
    s.TapOutside();
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.GetBuyTower()->IsVisible());
}

TEST(UIManagerQuestions, TheUpgradePanelNeitherPausesNorBlursTheBuyPanelDoesBoth) {
    UiTestScene s;
    UIManager& ui = s.ui();
    ui.GetUpgradeSellTower()->Show();
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.UIShouldPauseGame());
    EXPECT_TRUE(ui.ModalPanelVisible());
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 0.0f);
    ui.GetUpgradeSellTower()->Hide(false, nullptr);
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.ModalPanelVisible());

    ui.GetBuyTower()->Show();
    EXPECT_TRUE(ui.UIShouldPauseGame());
    // Three frames are 0.05 seconds, enough to catch the blur part of the way up. The further 0.2
    // seconds bring it to 0.25, where it must be complete.
    s.Frames(3);
    const float early = ui.BlurAmount();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    s.Seconds(0.2f);
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 1.0f);
    s.Seconds(0.2f);  // the show animation ends
    ui.GetBuyTower()->Hide(true, nullptr);
    // The blur fades faster than the panel leaves: after 0.2 seconds it is at zero while the hide
    // is still running.
    s.Seconds(0.2f);
    EXPECT_FLOAT_EQ(ui.BlurAmount(), 0.0f);
    // Hidden, but still on screen for its hide: the game stays paused until it is gone.
    EXPECT_TRUE(ui.UIShouldPauseGame());
    s.Seconds(0.3f);
    EXPECT_FALSE(ui.UIShouldPauseGame());
}

TEST(PopupLifecycle, ShowAndHideAreRefusedWhileAnotherPopupAnimates) {
    UiTestScene s;
    UIManager& ui = s.ui();
    // No frame runs after this call, so the show animation is still going when the next two
    // requests arrive.
    ui.GetShopPanel()->Show();
    EXPECT_TRUE(ui.IsPopupAnimating());
    ui.GetCardsPanel()->Show();
    EXPECT_FALSE(ui.GetCardsPanel()->IsVisible());
    // A popup's own hide is refused during its show as well, so the shop stays open and no hide
    // sound plays.
    ui.GetShopPanel()->Hide(true, nullptr);
    s.Seconds(0.5f);
    EXPECT_FALSE(ui.IsPopupAnimating());
    EXPECT_TRUE(ui.GetShopPanel()->IsVisible());
    EXPECT_EQ(s.SoundCount("PopupShow"), 1);
    EXPECT_EQ(s.SoundCount("PopupHide"), 0);
}

TEST(PopupLifecycle, APanelShownAgainDuringItsHideStaysOpen) {
    UiTestScene s;
    UIManager& ui = s.ui();
    Popup* shop = ui.GetShopPanel();
    s.Open(shop);
    shop->Hide(true, nullptr);
    s.Frames(5);
    // Five frames into the hide the popup no longer counts as open, though its animation has not
    // ended.
    EXPECT_FALSE(shop->IsOpen());
    // Unlike a hide during a show, a show during the same popup's hide is accepted.
    shop->Show();
    // Long enough for the interrupted hide to have ended, so a leftover completion would have
    // closed the panel or taken it off the stack by now.
    s.Seconds(1.0f);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(Names(ui.ActivePopups()), (std::vector<std::string>{"ShopPanel"}));
    EXPECT_TRUE(ui.GetCancelCatcher()->GetGameObject().ActiveSelf());
}

TEST(PopupLifecycle, AnUpgradePanelOpenedByItselfShowsTheSharedCatcherAndItsOwn) {
    UiTestScene s;
    UIManager& ui = s.ui();
    UpgradeSellTower* panel = ui.GetUpgradeSellTower();
    ASSERT_NE(panel, nullptr);
    int outside = 0;
    panel->OnClickedOutside.Add([&outside] { ++outside; });
    panel->Show();
    s.Seconds(0.5f);
    s.TapOutside();
    EXPECT_EQ(outside, 1);
    // Not on the dismiss stack: the battle decides what a tap outside it means.
    EXPECT_TRUE(ui.ActivePopups().empty());
    EXPECT_TRUE(panel->IsVisible());
}

TEST(UIManagerState, ConfirmedRewardPopupsAreSavedAndReloaded) {
    UiTestScene s;
    s.ui().NotifyRewardPopupConfirmation(1, 5);
    s.ui().NotifyRewardPopupConfirmation(0, 0);
    // Dropping both managers discards what they hold in memory, so the answers below have to come
    // from the data folder.
    UIManager::Reset();
    PersistentDataManager::Reset();
    EXPECT_TRUE(UIManager::Get().WasRewardPopoupConfirmed(1, 5));
    EXPECT_TRUE(UIManager::Get().WasRewardPopoupConfirmed(0, 0));
    // Both numbers must match: (1, 6) and (2, 5) each share only one with the confirmed (1, 5).
    EXPECT_FALSE(UIManager::Get().WasRewardPopoupConfirmed(1, 6));
    EXPECT_FALSE(UIManager::Get().WasRewardPopoupConfirmed(2, 5));
    UIManager::Get().ResetUiPersistentState();
    EXPECT_FALSE(UIManager::Get().WasRewardPopoupConfirmed(1, 5));
}

TEST(UIManagerState, ABrokenUiStateDocumentMeansNothingConfirmed) {
    UiTestScene s;
    (void)DiskPersistentData().Save("ui_state", "{not json");
    // The managers are dropped after the broken document is written, so the next question has to
    // load it.
    UIManager::Reset();
    PersistentDataManager::Reset();
    EXPECT_FALSE(UIManager::Get().WasRewardPopoupConfirmed(0, 1));
    // A failed load must not block later confirmations.
    UIManager::Get().NotifyRewardPopupConfirmation(0, 1);
    EXPECT_TRUE(UIManager::Get().WasRewardPopoupConfirmed(0, 1));
}

TEST(InfoPopupTest, ShowsTheMessageAndClosesOnOk) {
    UiTestScene s;
    UIManager& ui = s.ui();
    ui.ShowInfoPopup("Spot locked", "Reach wave 5 first.");
    InfoPopup* info = ui.GetInfoPopup();
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(info->TitleText()->value, "Spot locked");
    EXPECT_EQ(info->BodyText()->value, "Reach wave 5 first.");
    // The button is tapped only after the show has ended, since a hide during it would be refused.
    s.Seconds(0.5f);
    s.TapChild(info->GetGameObject(), "OkButton");
    s.Seconds(0.5f);
    EXPECT_FALSE(info->IsVisible());
    EXPECT_GE(s.SoundCount("ButtonToggle"), 2);
    EXPECT_EQ(s.SoundCount("PopupHide"), 1);
}

}  // namespace
}  // namespace ok::test
