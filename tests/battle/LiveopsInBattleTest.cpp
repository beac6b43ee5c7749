// What the liveops service's answers do to a battle: the special event's prices and button, the
// update prompt and its six hours, and the rating prompt at new best waves.
#include <gtest/gtest.h>

#include <memory>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/tutorial/TutorialManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/EventManager.h"
#include "meta/StatsManager.h"
#include "platform/Log.h"
#include "platform/LocalClock.h"
#include "platform/MainThreadQueue.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"
#include "platform/Preferences.h"
#include "support/LiveopsFixture.h"
#include "towers/TowersController.h"
#include "ui/Popup.h"
#include "ui/EventPanel.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

// Each test puts its answer file on a local server, loads a battle that fetches it, and then moves
// time by hand to see what the battle shows and charges. The file has to be written before the
// battle loads, because the first requests go out then. The device clock and the server both start
// at kT0, and an event lasts an hour from it unless a test says otherwise. Time moves in jumps
// through Pass, while RunSeconds only runs frames, so countdown texts can be compared exactly.
constexpr std::int64_t kT0 = 1'600'000'000;

class LiveopsInBattle : public BattleFixture {
protected:
    // The clocks and the server go in after the base set-up but before a test loads its battle, so
    // the battle reads manual time from its first frame.
    void SetUp() override {
        BattleFixture::SetUp();
        LocalClock::Set(device);
        SteadyClock::Set(steady);
        server.UseAsGameServer();
        server.SetServerTime(kT0);
    }
    // The base is torn down first, while the manual clocks are still installed. Clearing the two
    // globals afterwards keeps this test's clocks from leaking into the next one.
    void TearDown() override {
        BattleFixture::TearDown();
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
    }
    // The battle of a fresh start, once the network has answered its first requests.
    Battle& StartedBattle() {
        Battle& b = LoadBattle();
        // Each round waits for the requests in flight, then runs a few frames so the game can act
        // on the answers. Repeating it leaves room for a request that is sent only after an
        // earlier answer.
        for (int round = 0; round < 3; ++round) {
            HttpClient::Get().WaitIdle();
            RunSeconds(0.1f);
        }
        return b;
    }
    Battle& PlayingBattle() {
        Battle& b = StartedBattle();
        // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function
        // and this one returns a reference.
        EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
        RunSeconds(0.5f);
        return b;
    }
    static bool Shown(const Popup* popup) { return popup != nullptr && popup->IsVisible(); }
    // A failed ASSERT here leaves only this helper, and the calling test carries on. The named
    // node must carry a Button, and a button that refuses the press counts as a failure too.
    static void Press(const Popup* popup, const char* button) {
        ASSERT_NE(popup, nullptr);
        GameObject* node = popup->GetGameObject().Find(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(node->GetComponent<Button>()->Press()) << button;
    }
    // Both clocks move by the same amount, as they would in real time, and half a second of frames
    // lets the battle notice. The server's own time stays where it was. Pass(3570) therefore jumps
    // nearly an hour but plays only 0.5 s, and a fraction of a second would be lost on the device
    // clock.
    void Pass(double seconds) {
        device->Advance(static_cast<std::int64_t>(seconds));
        steady->Advance(seconds);
        RunSeconds(0.5f);
    }
    // The expiry is an absolute time in seconds, not a duration. The type and the op are pasted
    // into the JSON unescaped, so they must not contain quotes.
    void WriteEvent(const std::string& type, const std::string& op, double modifier, std::int64_t expire = kT0 + 3600) {
        server.WriteFile("okp/event_1.json",
                         R"({"version":1,"expireTime":)" + std::to_string(expire) + R"(,"minVersion":1,"uid":1,"eventType":")" +
                             type + R"(","eventModifier":)" + std::to_string(modifier) + R"(,"eventModifierOp":")" + op +
                             R"(","title":"<#ff8800>Boost</color> days","message":"Hurry!","textColor":"33aa55","image":""})");
    }

    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    // Kept apart from the device clock so that a test can wind the device back while steady time
    // keeps going forward.
    std::shared_ptr<ManualSteadyClock> steady = std::make_shared<ManualSteadyClock>();
    LiveopsFixture server;
    LogCapture log;
};

TEST_F(LiveopsInBattle, AnEventChangesThePricesShowsItsButtonAndEndsOnTime) {
    WriteEvent("superchargecost", "override", 0);
    Battle& b = PlayingBattle();
    ASSERT_NE(EventManager::Get().GetSpecialEventData(), nullptr);
    EXPECT_EQ(b.GetTowersController()->GetTotalSuperchargingCosts(), 0u) << "supercharges are free";
    // The event changes only the price its type names, so the recipe shield still costs the
    // regular amount.
    EXPECT_EQ(Battle::GetRecipeProtectionCost(), Battle::protectRegularCost);
    GameObject* button = b.GetGameObject().GetScene()->Find("EventButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden during the tutorial";
    b.GetTutorial()->SetState(TutorialState::TUTORIAL_DONE);
    RunSeconds(0.1f);
    EXPECT_TRUE(button->ActiveSelf()) << "an event and the tutorial done";

    // The button opens the panel: the texts in the event's colour, the time left counting down.
    ASSERT_TRUE(button->GetComponent<Button>()->Press());
    RunSeconds(0.5f);
    const Popup* panel = UIManager::Get().GetSpecialEventPanel();
    ASSERT_TRUE(Shown(panel));
    const Text* title = panel->GetGameObject().Find("Title")->GetComponent<Text>();
    const Text* left = panel->GetGameObject().Find("TimeLeftText")->GetComponent<Text>();
    EXPECT_EQ(title->value, "<#ff8800>Boost</color> days") << "the raw text; the window draws the tags";
    // In 33aa55 the middle pair is green: 0xaa is 170, and 170 / 255 is about 0.667. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(title->color.g, 0xaa / 255.0f, 1e-3f);
    EXPECT_EQ(left->value, "0d 1h 0m 0s");
    // 3570 of the event's 3600 seconds go by, which leaves the 30 seconds read below.
    Pass(3600 - 30);
    EXPECT_EQ(left->value, "0d 0h 0m 30s");
    EXPECT_EQ(EventPanel::TimeLeftText(kT0 + 3601, kT0 + 3600), "EXPIRED");
    Press(panel, "OkButton");
    RunSeconds(0.5f);

    // 3570 + 60 puts the clock 30 seconds past the expiry, so the event is dropped, its button
    // hides and supercharging costs 5 again.
    Pass(60);
    EXPECT_EQ(EventManager::Get().GetSpecialEventData(), nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(b.GetTowersController()->GetTotalSuperchargingCosts(), 5u);
}

TEST_F(LiveopsInBattle, TheRecipeShieldPriceFollowsTheEvent) {
    WriteEvent("recipeshieldcost", "add", 2);
    PlayingBattle();
    // The event adds 2 to a regular price of 3. With 4 in the wallet the purchase is refused, and
    // exactly 5 is enough.
    EXPECT_EQ(Battle::GetRecipeProtectionCost(), 5u);
    SetHard(4);
    EXPECT_FALSE(battle().CanBuyRecipeProtection());
    SetHard(5);
    EXPECT_TRUE(battle().BuyRecipeProtection());
    EXPECT_EQ(battle().GetRecipeProtection(), 1);
}

TEST_F(LiveopsInBattle, TheUpdatePromptComesOncePerEntryAndSixHoursAtMost) {
    // The space and the newline around the number must not stop it from being read. 91 is one
    // above the running version, which the next test gives as 90.
    server.WriteFile("okp/version_android.txt", " 91\n");
    PlayingBattle();
    const Popup* prompt = UIManager::Get().GetUpdateAppPanel();
    ASSERT_TRUE(Shown(prompt));
    Press(prompt, "UpdateButton");
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(prompt));
    EXPECT_TRUE(log.Contains("Would open https://play.google.com/store/apps/details?id=com.vandrelworks.ovenkeep"));

    // Back in the app within six hours: no second prompt; after them, again.
    Battle::showAppUpdatePanel() = true;
    // The entry flag is set once and survives the refusal at five hours: after one more hour, at
    // exactly six, the prompt opens without it being set again.
    Pass(5 * 3600);
    EXPECT_FALSE(Shown(prompt));
    Pass(3600);
    EXPECT_TRUE(Shown(prompt));
    // Winding the device clock back a day does not hide it next time either.
    Press(prompt, "CloseButton");
    RunSeconds(0.5f);
    device->Advance(-24 * 3600);
    Battle::showAppUpdatePanel() = true;
    // The device clock now stands 18 hours before the last prompt (-24 + 6), but steady time has
    // gained six hours, and that is enough to ask again.
    Pass(6 * 3600);
    EXPECT_TRUE(Shown(prompt));
}

TEST_F(LiveopsInBattle, NoUpdatePromptForTheRunningVersion) {
    server.WriteFile("okp/version_android.txt", "90");
    PlayingBattle();
    // Seven hours is longer than the pause between prompts, so the equal version is what keeps the
    // prompt away.
    Pass(7 * 3600);
    EXPECT_FALSE(Shown(UIManager::Get().GetUpdateAppPanel()));
}

TEST_F(LiveopsInBattle, TheRatingPromptAsksOnceAtEachOfItsWavesAndNeverAfterRate) {
    Battle& b = PlayingBattle();
    const Popup* rating = UIManager::Get().GetRatingsPopup();
    struct Step {
        int highest;
        int wave;
        bool asks;
    };
    // Plays the arrival at a wave with a given best wave, and tells whether the rating prompt
    // opened. Visibility is read straight after the unlock call, and the frames that follow let
    // the popup finish opening so its buttons can be pressed. A prompt left open would count as a
    // new one, so close it before the next call.
    auto reach = [&](int highest, int wave) {
        StatsManager::Get().SetHighestStat(StatType::HighestWave, highest);
        b.SetWave(wave - 1);
        const bool opened = !b.UnlockForThisWave(wave) && Shown(rating);
        RunSeconds(0.5f);
        return opened;
    };
    EXPECT_FALSE(reach(12, 13));
    EXPECT_FALSE(reach(13, 12)) << "not on a new best wave";
    ASSERT_TRUE(reach(13, 14));
    Press(rating, "CloseButton");
    RunSeconds(0.5f);
    // The key carries the best wave before this one, 13, not the wave being entered, 14.
    EXPECT_EQ(Preferences::Get().GetInt("Dismissed Rating 13"), 1);
    EXPECT_FALSE(reach(13, 14)) << "asked once";
    ASSERT_TRUE(reach(31, 32));
    Press(rating, "RateButton");
    RunSeconds(0.5f);
    EXPECT_EQ(Preferences::Get().GetInt("Rate Game"), 1);
    // Rating also marks this wave's prompt as dismissed, besides setting the flag that stops later
    // ones.
    EXPECT_EQ(Preferences::Get().GetInt("Dismissed Rating 31"), 1);
    EXPECT_FALSE(reach(51, 52)) << "a rating ends all asking";
}

}  // namespace
}  // namespace ok::test
