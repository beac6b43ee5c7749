// The chest opening shows what a chest granted: one view per distinct card with its copies, the
// moments of its chest and cards, the summary, and nothing on taps that come too early.
#include <gtest/gtest.h>

#include "cards/CurrencyCardType.h"
#include "cards/TowerCardType.h"
#include "platform/Log.h"
#include "support/EconomyWorld.h"
#include "ui/UiTestScene.h"
#include "ui/cards/ChestOpening.h"

namespace ok::test {
namespace {

std::string TextIn(const GameObject& root, std::string_view name) {
    const GameObject* child = root.Find(name);
    const Text* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->value : std::string("<none>");
}

class ChestOpeningTest : public testing::Test {
protected:
    // The scene holds the chest view under a more general type. The cast is dereferenced at once,
    // so the scene must have built a ChestOpening.
    ChestOpening& Opening() { return *dynamic_cast<ChestOpening*>(ui.panels.chestOpening); }
    // Plays the part of the code that grants a chest: the cards enter the collection first, then
    // the view is told what to present. The view's level and progress therefore already include
    // the new copies.
    void Show(ChestType size, std::vector<CardType> cards) {
        // This has to come before the list is moved into the view below, which leaves it
        // unspecified.
        for (const CardType& card : cards) economy.Cards().AddCard(card);
        ChestOpening& opening = Opening();
        opening.chestType = size;
        opening.cardTypes = std::move(cards);
        opening.Show();
    }

    // Declared first, so the economy is built before the interface and outlives it.
    EconomyWorld economy;
    UiTestScene ui;
};

TEST_F(ChestOpeningTest, ThreeCopiesOfOneCardShowOnceWithTheirCountAndASummaryOfOne) {
    const TowerCardType juice(TowerType::CookieJar, TowerPropertyType::Range);
    Show(ChestType::Small, {juice, juice, juice});
    ChestOpening& opening = Opening();
    ASSERT_TRUE(opening.IsVisible());
    EXPECT_EQ(opening.ChestState(), "Appear");
    EXPECT_TRUE(opening.GetGameObject().Find("ChestSmall")->ActiveSelf());
    EXPECT_FALSE(opening.GetGameObject().Find("ChestLarge")->ActiveSelf());

    opening.UiEvent_ClickCatcherClicked();  // before it has appeared: nothing
    EXPECT_FALSE(opening.Opened());
    // Lets the chest finish appearing; from then on a tap opens it.
    ui.Seconds(0.6f);
    EXPECT_TRUE(opening.Appeared());
    opening.UiEvent_ClickCatcherClicked();
    ui.Seconds(0.6f);
    ASSERT_TRUE(opening.Opened());
    ASSERT_NE(opening.ShownCard(), nullptr);
    EXPECT_EQ(*opening.ShownCard(), CardType(juice));
    const GameObject* view = opening.GetGameObject().Find("CardView0");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(TextIn(*view, "Multiplier"), "x3");
    EXPECT_EQ(TextIn(*view, "Title"), "The Juice");
    EXPECT_EQ(TextIn(*view, "ProgressText"), "2/1") << "three copies at level 1: two past level 2's one";
    // Progress of 2/1 has passed what the next level needs, and the arrow shows it.
    EXPECT_TRUE(view->Find("Arrow")->ActiveSelf());

    // Three copies make one distinct card, so there is no second view and this tap goes straight
    // to the summary.
    opening.UiEvent_ClickCatcherClicked();
    EXPECT_TRUE(opening.InSummary());
    const GameObject* grid = opening.GetGameObject().Find("SummaryGrid");
    EXPECT_TRUE(grid->ActiveSelf());
    EXPECT_TRUE(grid->Find("SummaryCard0")->ActiveSelf());
    EXPECT_FALSE(grid->Find("SummaryCard1")->ActiveSelf());
    EXPECT_EQ(TextIn(*grid->Find("SummaryCard0"), "Multiplier"), "x3");
    EXPECT_TRUE(opening.GetGameObject().Find("ChestContinueButton")->ActiveSelf());
    opening.UiEvent_ContinueClicked();
    ui.Seconds(0.5f);
    EXPECT_FALSE(opening.IsVisible());
}

// A currency card's title is what one copy pays; it has no level, arrow or progress.
TEST_F(ChestOpeningTest, CurrencyCardsShowWhatTheyPay) {
    // Two distinct cards, so they take two views, CardView0 and CardView1, in the order given.
    Show(ChestType::Medium, {CurrencyCardType::Puzzle(TowerType::Mixer), CurrencyCardType(CurrencyType::HardCurrency)});
    ChestOpening& opening = Opening();
    ui.Seconds(0.6f);
    opening.UiEvent_ClickCatcherClicked();
    ui.Seconds(0.6f);
    const char* titles[] = {"1", "10"};
    for (int i = 0; i < 2; ++i) {
        const GameObject* view = opening.GetGameObject().Find("CardView" + std::to_string(i));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextIn(*view, "Title"), titles[i]);
        EXPECT_EQ(TextIn(*view, "Level"), "");
        EXPECT_FALSE(view->Find("Progress")->ActiveSelf());
        EXPECT_FALSE(view->Find("Multiplier")->ActiveSelf());
        // Only the first card is tapped away, because a tap after the last would lead on to the
        // summary.
        if (i == 0) opening.UiEvent_ClickCatcherClicked();
    }
}

TEST_F(ChestOpeningTest, AShowWhileAnotherPanelAnimatesIsDroppedAndLogged) {
    // Shown without running any frames, so its animation is still in progress when the chest asks
    // to open.
    ui.ui().GetSettingsPanel()->Show();
    LogCapture log;
    Show(ChestType::Small, {TowerCardType(TowerType::CookieJar, TowerPropertyType::Range)});
    EXPECT_TRUE(log.Has(LogLevel::Info, "ChestOpening: Blocked popup show because animation in progress"));
    EXPECT_FALSE(Opening().IsVisible());
    // The grant does not depend on the view: the card was added before the refused show and stays
    // in the collection.
    EXPECT_EQ(economy.Cards().GetCardCount(TowerCardType(TowerType::CookieJar, TowerPropertyType::Range)), 1);
}

}  // namespace
}  // namespace ok::test
