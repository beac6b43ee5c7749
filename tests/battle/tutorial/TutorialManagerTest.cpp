// The tutorial over a real battle scene: each moment moves it one step, its panel follows, and
// once done nothing brings it back.
#include "battle/tutorial/TutorialManager.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/tutorial/TutorialPanel.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "meta/StatsManager.h"
#include "platform/Analytics.h"
#include "towers/TowerSpot.h"
#include "ui/UiTutorial.h"

namespace ok::test {
namespace {

using S = TutorialState;

// Each test works on the tutorial the battle builds for itself. WalkTo drives it only through its
// own moments, so a test never starts from a state a player could not reach that way, and
// completions are counted from the analytics file rather than from the manager.
class Tutorial : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Analytics::Reset();
        // The hook lives behind a static accessor, so a function set by one test would still
        // answer in the next. It is cleared before and after each test for that reason.
        TutorialManager::firstTowerPlaced() = nullptr;
    }
    void TearDown() override {
        TutorialManager::firstTowerPlaced() = nullptr;
        Analytics::Reset();
        BattleFixture::TearDown();
    }

    // The battle scene with a tutorial manager and its panel, as the battle sets them up.
    // The battle builds its own tutorial at set-up.
    TutorialManager& Build() {
        // Each call loads a fresh battle scene with its own tutorial, so a reference from an
        // earlier Build must not be used after a new one.
        Battle& b = LoadBattle();
        EXPECT_NE(b.GetTutorial(), nullptr);
        return *b.GetTutorial();
    }

    // The "Tutorial" completion events sent so far.
    int TutorialEvents() const {
        int count = 0;
        // No file means no event has been written yet, which counts as zero rather than as a
        // failed read.
        if (!data_.Exists("analytics.jsonl")) return 0;
        std::istringstream in(data_.Read("analytics.jsonl"));
        // The file holds one JSON object per line. A line that is not valid JSON makes parse
        // throw, which fails the test.
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            // The type is checked first, so "progression" is only looked up on events that should
            // carry it. The array must equal exactly ["Tutorial"]; a longer path starting with the
            // same word does not count.
            if (event.value("type", "") == "progression" && event["progression"] == nlohmann::json::array({"Tutorial"}) &&
                event.value("status", "") == ProgressionStatusName(ProgressionStatus::Complete)) {
                ++count;
            }
        }
        return count;
    }

    // Walks a fresh player to the given state through the moments that lead there.
    static void WalkTo(TutorialManager& t, S target) {
        // The comparisons rely on the enum values standing in the order of play. For
        // TUTORIAL_GET_REWARD the first three moments run and the last is skipped; for
        // TUTORIAL_START none do.
        if (target >= S::TUTORIAL_FORCE_BUY_CHIPCANNON) t.OnEmptyTowerSpotTapped();
        if (target >= S::TUTURIAL_WATCH_WAVE_1_DEFEAT) t.OnTowerBought();
        if (target >= S::TUTORIAL_GET_REWARD) t.OnWaveCleared(1);
        if (target >= S::TUTORIAL_DONE) t.OnNextRewardTapped();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_EQ(t.GetCurrentState(), target);
    }
};

TEST_F(Tutorial, ANewPlayerIsWalkedThroughEachStepWithItsPanel) {
    TutorialManager& t = Build();
    TutorialPanel& panel = *t.tutorialPanel;
    EXPECT_EQ(TutorialManager::Get(), &t);

    // First step: the two spots the tutorial opens later are closed; the panel asks for a tap.
    EXPECT_EQ(t.GetCurrentState(), S::TUTORIAL_START);
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(panel.Position(), TutorialPanelPosition::Top);
    EXPECT_EQ(panel.CurrentText(), "Tap an empty spot to buy a tower");
    EXPECT_TRUE(Spot(2).Locked);
    EXPECT_TRUE(Spot(3).Locked);
    EXPECT_FALSE(Spot(0).Locked);
    EXPECT_FALSE(UiTutorial::ForcingFirstBuy());
    EXPECT_FALSE(t.ShowsMenus());
    EXPECT_FALSE(t.ShowsNextRewardButton());

    t.OnEmptyTowerSpotTapped();
    EXPECT_EQ(t.GetCurrentState(), S::TUTORIAL_FORCE_BUY_CHIPCANNON);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_FALSE(Spot(2).Locked);
    EXPECT_FALSE(Spot(3).Locked);
    EXPECT_TRUE(UiTutorial::ForcingFirstBuy()) << "the buy panel cannot be closed";

    // The buy panel's button reaches the tutorial through the panels' seam.
    ASSERT_TRUE(UiTutorial::onForcedBuyDone());
    // The first pair of parentheses fetches the stored callback and the second calls it, so this
    // step goes the way of the buy panel and not through OnTowerBought directly.
    UiTutorial::onForcedBuyDone()();
    EXPECT_EQ(t.GetCurrentState(), S::TUTURIAL_WATCH_WAVE_1_DEFEAT);
    EXPECT_FALSE(UiTutorial::ForcingFirstBuy());
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(panel.Position(), TutorialPanelPosition::Bottom);
    EXPECT_EQ(panel.CurrentText(), "Don't let enemies get our secret recipe!");
    EXPECT_TRUE(t.BlocksTowerAndRecipeTaps());

    t.OnWaveCleared(1);
    EXPECT_EQ(t.GetCurrentState(), S::TUTORIAL_GET_REWARD);
    EXPECT_EQ(panel.Position(), TutorialPanelPosition::Top);
    EXPECT_EQ(panel.CurrentText(), "Get rewards after each wave");
    EXPECT_TRUE(t.ShowsNextRewardButton());
    EXPECT_FALSE(t.ShowsMenus());
    EXPECT_FALSE(t.BlocksTowerAndRecipeTaps());
    // Reaching the reward step is not completion yet; the event is sent only by the tap that
    // follows.
    EXPECT_EQ(TutorialEvents(), 0);

    t.OnNextRewardTapped();
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_TRUE(t.ShowsMenus());
    EXPECT_EQ(TutorialEvents(), 1);
}

// From the reward step, wave 2 also leads to done, but silently. The late tap then finds the
// tutorial finished, so it must not send the event either and the count stays at 0.
TEST_F(Tutorial, ClearingWaveTwoBeforeTheRewardEndsItWithoutTheCompletionEvent) {
    TutorialManager& t = Build();
    WalkTo(t, S::TUTORIAL_GET_REWARD);
    t.OnWaveCleared(2);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.tutorialPanel->IsShowing());
    t.OnNextRewardTapped();
    EXPECT_EQ(TutorialEvents(), 0);
}

TEST_F(Tutorial, MomentsOutOfTurnLeaveTheStateAlone) {
    struct Case {
        S from;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*moment)(TutorialManager&);
        S expected;
        // Kept apart from the expected state because a moment can leave the state alone and still
        // hide the panel.
        bool panelShowing;
    };
    const Case cases[] = {
        {S::TUTORIAL_START, [](TutorialManager& t) { t.OnTowerBought(); }, S::TUTORIAL_START, true},
        {S::TUTORIAL_START, [](TutorialManager& t) { t.OnNextRewardTapped(); }, S::TUTORIAL_START, true},
        {S::TUTORIAL_START, [](TutorialManager& t) { t.OnWaveCleared(0); }, S::TUTORIAL_START, true},
        {S::TUTORIAL_FORCE_BUY_CHIPCANNON, [](TutorialManager& t) { t.OnEmptyTowerSpotTapped(); },
         S::TUTORIAL_FORCE_BUY_CHIPCANNON, false},
        {S::TUTURIAL_WATCH_WAVE_1_DEFEAT, [](TutorialManager& t) { t.OnNextRewardTapped(); },
         S::TUTURIAL_WATCH_WAVE_1_DEFEAT, true},
        {S::TUTURIAL_WATCH_WAVE_1_DEFEAT, [](TutorialManager& t) { t.OnTowerBought(); },
         S::TUTURIAL_WATCH_WAVE_1_DEFEAT, true},
        // A tap on an empty spot while watching or waiting for the reward only hides the panel.
        {S::TUTURIAL_WATCH_WAVE_1_DEFEAT, [](TutorialManager& t) { t.OnEmptyTowerSpotTapped(); },
         S::TUTURIAL_WATCH_WAVE_1_DEFEAT, false},
        {S::TUTORIAL_GET_REWARD, [](TutorialManager& t) { t.OnEmptyTowerSpotTapped(); }, S::TUTORIAL_GET_REWARD,
         false},
        {S::TUTORIAL_GET_REWARD, [](TutorialManager& t) { t.OnWaveCleared(1); }, S::TUTORIAL_GET_REWARD, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TutorialStateName(c.from)));
        // A new battle for each row puts the tutorial back at the start, so no row depends on what
        // the one before it did.
        TutorialManager& t = Build();
        WalkTo(t, c.from);
        c.moment(t);
        EXPECT_EQ(t.GetCurrentState(), c.expected);
        EXPECT_EQ(t.tutorialPanel->IsShowing(), c.panelShowing);
    }
}

TEST_F(Tutorial, ATapOnAnEmptySpotDoesNotForceABuyOnceATowerWasEverPlaced) {
    TutorialManager& t = Build();
    static bool placed = false;
    placed = true;
    // Set after Build, so set-up still saw a player without a tower and began at TUTORIAL_START.
    // The tap therefore has to ask the hook at that moment. The static variable can be read by the
    // lambda without a capture.
    TutorialManager::firstTowerPlaced() = [] { return placed; };
    t.OnEmptyTowerSpotTapped();
    EXPECT_EQ(t.GetCurrentState(), S::TUTORIAL_START);
    EXPECT_FALSE(UiTutorial::ForcingFirstBuy());
}

TEST_F(Tutorial, NothingMovesItOnceDone) {
    TutorialManager& t = Build();
    WalkTo(t, S::TUTORIAL_DONE);
    // SetState is called directly here, since the usual moments could not ask for an earlier
    // state. Even setting TUTORIAL_DONE again must have no effect.
    for (S state : {S::TUTORIAL_START, S::TUTORIAL_FORCE_BUY_CHIPCANNON, S::TUTURIAL_WATCH_WAVE_1_DEFEAT,
                    S::TUTORIAL_GET_REWARD, S::TUTORIAL_DONE}) {
        SCOPED_TRACE(std::string(TutorialStateName(state)));
        t.SetState(state);
        EXPECT_TRUE(t.IsDone());
        EXPECT_FALSE(t.tutorialPanel->IsShowing());
    }
    t.OnEmptyTowerSpotTapped();
    t.OnWaveCleared(1);
    t.Init(battle());  // a second set-up changes nothing either
    EXPECT_TRUE(t.IsDone());
    // The one event comes from the reward tap inside WalkTo. Setting the done state again, the
    // late moments and the second Init must add none.
    EXPECT_EQ(TutorialEvents(), 1) << "the completion is sent once";
}

TEST_F(Tutorial, ASecondSetUpDoesNotRestartARunningTutorial) {
    TutorialManager& t = Build();
    WalkTo(t, S::TUTURIAL_WATCH_WAVE_1_DEFEAT);
    // A restart would show as TUTORIAL_START, which is why the test first walks to a later state.
    t.Init(battle());
    EXPECT_EQ(t.GetCurrentState(), S::TUTURIAL_WATCH_WAVE_1_DEFEAT);
}

// A player who placed a tower before the app was last closed starts with it done, even though
// the first wave was never cleared: from the statistics, or from a tower standing in the battle.
TEST_F(Tutorial, AReturningPlayerStartsWithItDone) {
    // The statistics must be on disk before Build, because the tutorial decides during set-up
    // whether it has anything to teach.
    data_.Write("statsdata", R"({"version": 1, "statistics": [{"type": 0, "currentProgression": 0}],
                                 "globalTimePlayed": 12.5, "firstTowerPlaced": "March 5, 2021"})");
    TutorialManager& t = Build();
    EXPECT_EQ(battle().GetHighestWaveIndex(), 0);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.tutorialPanel->IsShowing());
    EXPECT_FALSE(Spot(2).Locked) << "spots keep their own unlock wave";
    EXPECT_EQ(TutorialEvents(), 0);

    // Both the file and the manager's state are cleared, so the saved date from the first half
    // cannot be what ends the tutorial in the second.
    std::filesystem::remove(data_.File("statsdata"));
    StatsManager::Reset();
    Battle& b = LoadBattle();
    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    Scene* scene = SceneManager::Get().ActiveScene();
    // The battle's own tutorial was set up before the tower was bought. A second manager on its
    // own object gets its Init with the tower already standing, which is the case under test.
    auto& fromTowers = scene->AddRoot(std::make_unique<GameObject>("Host")).AddComponent<TutorialManager>();
    fromTowers.Init(b);
    EXPECT_TRUE(fromTowers.IsDone());
}

TEST_F(Tutorial, LeavingTheSceneDisconnectsIt) {
    Build();
    WalkTo(*TutorialManager::Get(), S::TUTORIAL_FORCE_BUY_CHIPCANNON);
    // The forced buy is static state that outlives a scene. It has to be on here, or finding it
    // off after the reload would prove nothing.
    ASSERT_TRUE(UiTutorial::ForcingFirstBuy());
    // Kept only to compare addresses; the manager it points to belongs to the scene that the next
    // load replaces.
    TutorialManager* old = TutorialManager::Get();
    Battle& fresh = LoadBattle();  // a fresh scene brings a tutorial of its own, back at the start
    EXPECT_EQ(TutorialManager::Get(), fresh.GetTutorial());
    EXPECT_NE(fresh.GetTutorial(), old);
    EXPECT_EQ(fresh.GetTutorial()->GetCurrentState(), S::TUTORIAL_START);
    EXPECT_FALSE(UiTutorial::ForcingFirstBuy());
}

TEST(TutorialPanelTest, MovesBetweenAnchorsKeepingItsLayout) {
    GameObject ui("UI");
    TutorialPanel& panel = TutorialPanel::Build(ui);
    EXPECT_FALSE(panel.IsShowing());
    auto* rect = panel.GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Taken before the first Show, because Show moves the panel under another parent and its own
    // size and offset must come through each move unchanged.
    const Vec2 size = rect->size;
    const Vec2 position = rect->position;

    const struct {
        TutorialPanelPosition position;
        GameObject* anchor;
    } cases[] = {{TutorialPanelPosition::Bottom, panel.bottomPlaceholder},
                 {TutorialPanelPosition::Middle, panel.middlePlaceholder},
                 {TutorialPanelPosition::Top, panel.topPlaceholder}};
    for (const auto& c : cases) {
        panel.Show(c.position);
        EXPECT_TRUE(panel.IsShowing());
        EXPECT_EQ(panel.GetGameObject().Parent(), c.anchor);
        EXPECT_EQ(rect->size, size);
        EXPECT_EQ(rect->position, position);
    }
    panel.Hide();
    EXPECT_FALSE(panel.IsShowing());

    panel.SetText("Hello");
    // An empty text is ignored and the last one stays.
    panel.SetText("");
    EXPECT_EQ(panel.CurrentText(), "Hello");
}

}  // namespace
}  // namespace ok::test
