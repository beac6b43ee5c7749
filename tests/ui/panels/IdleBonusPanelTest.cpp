// The away-earnings panel: its reward label and the single-precision tripling, the wave section and
// the height it gives, the advert offer against the two continue buttons, and the count-up.
#include <gtest/gtest.h>

#include "ui/UiTestScene.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok::test {
namespace {

class IdleBonusPanelTest : public ::testing::Test {
protected:
    IdleBonusPanel& Panel() {
        auto* panel = dynamic_cast<IdleBonusPanel*>(UiTestScene::ui().GetIdleBonusPanel());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    bool Shown(std::string_view path) {
        GameObject* o = Panel().GetGameObject().Find(path);
        return o != nullptr && o->ActiveSelf();
    }

    UiTestScene scene;
};

TEST_F(IdleBonusPanelTest, TheAdvertTriplesInSinglePrecision) {
    struct Case {
        uint64_t base;
        bool watched;
        uint64_t total;
    };
    // 16777217 is the first whole number a float cannot hold; it is read as 16777216 first.
    const Case cases[] = {{0, true, 0},           {7, false, 7},         {7, true, 21},
                          {16777217, false, 16777217}, {16777217, true, 50331648},
                          {UINT64_MAX, true, UINT64_MAX}};
    for (const Case& c : cases) {
        Panel().SetBaseReward(c.base);
        Panel().SetAdWatched(c.watched);
        scene.Seconds(1.0f);  // past the count-up
        EXPECT_EQ(Panel().TotalReward(), c.total) << c.base << (c.watched ? " watched" : "");
    }
}

TEST_F(IdleBonusPanelTest, TheWaveSectionSaysHowManyAndSetsTheHeight) {
    EXPECT_EQ(IdleBonusPanel::WaveText(1), "1 WAVE");
    EXPECT_EQ(IdleBonusPanel::WaveText(5), "5 WAVES");
    EXPECT_EQ(IdleBonusPanel::WaveText(1234), "1,234 WAVES");
    Panel().SetWaveProgress(2);
    EXPECT_TRUE(Shown("WaveSection"));
    EXPECT_FLOAT_EQ(Panel().GetGameObject().GetComponent<RectTransform>()->size.y, 553.0f);
    Panel().SetWaveProgress(0);
    EXPECT_FALSE(Shown("WaveSection"));
    EXPECT_FLOAT_EQ(Panel().GetGameObject().GetComponent<RectTransform>()->size.y, 443.0f);
}

TEST_F(IdleBonusPanelTest, TheAdvertOfferReplacesThePlainContinueWhileOneIsReady) {
    scene.Open(&Panel());
    Panel().SetBaseReward(100);
    Panel().SetAdWatched(false);
    Panel().SetAdReady(true);
    EXPECT_TRUE(Shown("AdPanel"));
    EXPECT_FALSE(Shown("IdleContinueButton"));
    EXPECT_FALSE(Shown("IdleContinueAfterAdButton"));
    Panel().SetAdReady(false);
    EXPECT_FALSE(Shown("AdPanel"));
    EXPECT_TRUE(Shown("IdleContinueButton"));
    // Once the advert has ended (however it ended) the offer is gone for good.
    Panel().SetAdReady(true);
    Panel().AdFinished();
    Panel().SetAdReady(true);
    EXPECT_FALSE(Shown("AdPanel"));
    EXPECT_FALSE(Shown("IdleContinueButton"));
    EXPECT_TRUE(Shown("IdleContinueAfterAdButton"));
}

TEST_F(IdleBonusPanelTest, TheRewardCountsUpToThreeTimesInHalfASecond) {
    scene.Open(&Panel());
    Panel().SetBaseReward(100);
    EXPECT_EQ(Panel().RewardLabel(), "100");
    Panel().AdFinished();
    EXPECT_TRUE(Panel().Animating());
    EXPECT_EQ(Panel().RewardLabel(), "100");
    scene.Frames(15);  // a quarter of a second: halfway from 100 to 300
    EXPECT_EQ(Panel().RewardLabel(), "200");
    scene.Frames(30);
    EXPECT_FALSE(Panel().Animating());
    EXPECT_EQ(Panel().RewardLabel(), "300");
}

TEST_F(IdleBonusPanelTest, IsNotClosedByATapOutside) {
    scene.Open(&Panel());
    scene.TapOutside();
    scene.Seconds(0.5f);
    EXPECT_TRUE(Panel().IsVisible());
}

}  // namespace
}  // namespace ok::test
