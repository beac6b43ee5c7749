// The drone: when it comes, what a crash pays, when it is special, what its saved day counter
// accepts, and a played battle's drone arriving, taken by a tap over a tower spot, paying once.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "battle/BattleFixture.h"
#include "battle/drone/Drone.h"
#include "battle/drone/DroneEvent.h"
#include "battle/drone/DroneRules.h"
#include "economy/Resources.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"
#include "towers/TowerSpot.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

// Checks the drone in two layers. The DroneRules tests pass plain numbers to the rules for gaps,
// rewards, special crashes and new days. The DroneInBattle tests then play a loaded battle on two
// hand-driven clocks: the steady clock times the gaps between drones, while the device clock
// supplies the local date and must not affect those gaps. A battle test has to advance the clocks
// as well as run frames, which Play does together.
constexpr std::int64_t kT0 = 1'600'000'000;  // 2020-09-13 12:26:40 UTC

// The card's factor multiplies both bounds, which are then rounded to whole seconds: 45 and 75
// times 0.8 give 36 and 60, and 22.5 and 37.5 alone round to 22 and 38. Results below 5 s are
// raised to 5, huge ones stop at LongestGapSeconds, swapped bounds are put in order, and a factor
// that is not a number counts as 1.
TEST(DroneRules, SpawnBoundsFollowTheCardAndTheEventAndStayPlayable) {
    struct Case {
        const char* name;
        float supersonic, eventMin, eventMax;
        DroneSpawnBounds expected;
    } cases[] = {
        {"no card, no event", 1.0f, 45.0f, 75.0f, {45, 75}},
        {"card: 20 % more drones", 0.8f, 45.0f, 75.0f, {36, 60}},
        {"event halves the gaps (halves to even)", 1.0f, 22.5f, 37.5f, {22, 38}},
        {"card and event", 0.8f, 22.5f, 37.5f, {18, 30}},
        {"event floor of 5 s", 1.0f, 5.0f, 5.0f, {5, 5}},
        {"card of 0", 0.0f, 45.0f, 75.0f, {5, 5}},
        {"negative card", -2.0f, 45.0f, 75.0f, {5, 5}},
        {"card not a number", std::numeric_limits<float>::quiet_NaN(), 45.0f, 75.0f, {45, 75}},
        {"bounds the wrong way round", 1.0f, 75.0f, 45.0f, {45, 75}},
        {"absurd card", 1e30f, 45.0f, 75.0f, {DroneRules::LongestGapSeconds, DroneRules::LongestGapSeconds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DroneRules::SpawnBounds(c.supersonic, c.eventMin, c.eventMax), c.expected);
    }
}

TEST(DroneRules, GapsAreWholeSecondsFromTheLowerBoundUpToButNotTheUpper) {
    // A fixed seed makes the 5000 draws repeatable, and with only 30 possible gaps they are plenty
    // to meet both ends.
    Random random(7);
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const int gap = DroneRules::DrawGap({45, 75}, random);
        lowest = std::min(lowest, gap);
        highest = std::max(highest, gap);
    }
    EXPECT_EQ(lowest, 45);
    EXPECT_EQ(highest, 74);
    // Taken literally, a range that excludes its upper bound would be empty here.
    EXPECT_EQ(DroneRules::DrawGap({5, 5}, random), 5) << "bounds that meet give that gap";
}

TEST(DroneRules, RewardsSpanTheirRangesAndNeverOverflow) {
    // Primetime 1.5: 1.5 x [1, 5] rounded up is 2 to 8 rainbow cookies.
    EXPECT_EQ(DroneRules::HardAmount(1.5f, 1.0f), 2u);
    EXPECT_EQ(DroneRules::HardAmount(1.5f, 5.0f), 8u);
    EXPECT_EQ(DroneRules::HardAmount(1.0f, 1.0f), 1u);
    EXPECT_EQ(DroneRules::HardAmount(1.0f, 4.2f), 5u);
    // A wave worth 1000 and a prestige multiplier of 1.1: 8800 to 11000 cookies, the float 1.1
    // lifting neither end.
    EXPECT_EQ(DroneRules::SoftAmount(1000, 8.0f, 1.0f, 1.1f), 8800u);
    EXPECT_EQ(DroneRules::SoftAmount(1000, 10.0f, 1.0f, 1.1f), 11000u);
    // 1000 x 9.0001 is just over 9000, and the fraction rounds up to a whole cookie.
    EXPECT_EQ(DroneRules::SoftAmount(1000, 9.0001f, 1.0f, 1.0f), 9001u);
    EXPECT_EQ(DroneRules::SoftAmount(0, 9.0f, 1.5f, 1.1f), 0u) << "a wave that cannot be built pays 0";
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Ten times the largest 64-bit value would wrap round to a smaller sum, so the amount stops at
    // the maximum.
    EXPECT_EQ(DroneRules::SoftAmount(most, 10.0f, 1.0f, 1.0f), most) << "saturates";
    // A factor that is not a number pays nothing, unlike the spawn card, where it is ignored.
    EXPECT_EQ(DroneRules::SoftAmount(1000, 9.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f), 0u);
}

// Four gates must all be open: a draw of at most 0.5, an advert ready, fewer than three special
// drones today and at least four chests opened. Each refused case closes just one gate, so a
// failure names the gate that broke.
TEST(DroneRules, OnlySomeCrashesAreSpecial) {
    struct Case {
        const char* name;
        float u;
        bool advert;
        int today, chests;
        bool special;
    } cases[] = {
        {"every gate open", 0.5f, true, 0, 4, true},
        {"third of the day", 0.1f, true, 2, 10, true},
        {"three today already", 0.1f, true, 3, 10, false},
        {"only three chests opened", 0.1f, true, 0, 3, false},
        {"no advert ready", 0.1f, false, 0, 10, false},
        {"the draw says no", 0.51f, true, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DroneRules::IsSpecial(c.u, c.advert, c.today, c.chests), c.special);
    }
}

TEST(DroneRules, ANewDayIsAnotherLocalDateNotJustAnotherDayOfTheYear) {
    auto zone = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    // The saved crash time is bare UTC seconds without an offset, so its local date depends on the
    // zone installed here. The current time carries its own offset.
    LocalClock::Set(zone);
    // LocalTime counts microseconds; the 64-bit seconds leave room for the multiplication.
    const auto at = [](std::int64_t utc, std::int32_t offset) { return LocalTime{utc * 1'000'000, offset}; };
    constexpr std::int64_t kYear = 365 * 86'400;  // 2020-09-13 to 2021-09-13
    EXPECT_FALSE(DroneRules::IsNewDay(at(kT0 + 3600, 0), static_cast<std::int32_t>(kT0)));
    EXPECT_TRUE(DroneRules::IsNewDay(at(kT0 + kYear, 0), static_cast<std::int32_t>(kT0))) << "the same date a year on";
    // 12:26:40 plus twelve hours is 00:26:40 on the 14th, so half a day is enough when midnight
    // lies between.
    EXPECT_TRUE(DroneRules::IsNewDay(at(kT0 + 12 * 3600, 0), static_cast<std::int32_t>(kT0))) << "past midnight";
    EXPECT_TRUE(DroneRules::IsNewDay(at(kT0, 0), 0)) << "never a special drone yet";
    // At +12:00 the crash at 12:26 UTC was 00:26 on the 14th, and 22:00 UTC is 10:00 on the 14th.
    zone->SetUtcOffset(12 * 3600);
    EXPECT_FALSE(DroneRules::IsNewDay(at(kT0 + 9 * 3600, 12 * 3600), static_cast<std::int32_t>(kT0)));
    // The clock is shared by the whole process, so the manual zone must not stay installed for
    // later tests.
    LocalClock::Set(nullptr);
}

// Installs both manual clocks before a test loads its battle, so the drone's first gap is already
// measured on them.
class DroneInBattle : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A test below expects a challenge progress of exactly 1, so progress from earlier tests
        // must not carry over.
        ChallengesManager::Fresh();
        LocalClock::Set(device);
        SteadyClock::Set(steady);
    }
    void TearDown() override {
        // The base teardown runs first, while the manual clocks are still installed.
        BattleFixture::TearDown();
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
    }
    // Frames of real time: the device and the steady clock move with them.
    void Play(double seconds) {
        // Each step moves the clocks before the frames, so the frames see the new time. Steps are
        // half a second, and a length that is no multiple of that is rounded up: 0.7 plays 1.0 s.
        for (double t = 0; t < seconds; t += 0.5) {
            device->Advance(0.5);
            steady->Advance(0.5);
            RunSeconds(0.5f);
        }
    }
    Battle& PlayingBattle() {
        Battle& b = LoadBattle();
        EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
        return b;
    }

    // The fixture keeps its own pointers, so a test can move one clock without the other after
    // both are installed.
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    std::shared_ptr<ManualSteadyClock> steady = std::make_shared<ManualSteadyClock>();
};

TEST_F(DroneInBattle, TheSavedDayCounterIsKeptWithinTheDaysThreeDrones) {
    // Equals the 1599999940 in the documents below, one minute before the device clock's start and
    // on the same date, so no new day resets the count.
    const std::int32_t today = static_cast<std::int32_t>(kT0 - 60);
    struct Case {
        const char* document;
        int count;
    } cases[] = {
        {R"({"version": 1, "last_drone_crash_timestamp": 1599999940, "crashed_drones_count": 7})", 3},
        {R"({"version": 1, "last_drone_crash_timestamp": 1599999940, "crashed_drones_count": -1})", 0},
        {R"({"version": 1, "last_drone_crash_timestamp": 1599999940, "crashed_drones_count": 2})", 2},
        {R"({"version": 1, "last_drone_crash_timestamp": "yesterday", "crashed_drones_count": 2})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Must come before LoadBattle, which reads the saved document.
        data_.Write("drone", c.document);
        Battle& b = LoadBattle();
        ASSERT_NE(b.GetDroneEvent(), nullptr);
        EXPECT_EQ(b.GetDroneEvent()->Data().crashed_drones_count, c.count);
        // Only the counts 7 and 2 get here, both with a readable timestamp that has to survive the
        // load.
        if (c.count != 0) {
            EXPECT_EQ(b.GetDroneEvent()->Data().last_drone_crash_timestamp, today);
        }
    }
}

TEST_F(DroneInBattle, ADroneComesWithinItsGapWinsTheTapOverASpotAndPaysOnce) {
    Battle& b = PlayingBattle();
    DroneEvent& drone = *b.GetDroneEvent();
    Play(44);
    EXPECT_FALSE(drone.Active()) << "never before 45 s";
    // Makes 75 s in all. The longest gap drawn from 45 to 75 is 74 s, so the drone must be up by
    // now.
    Play(31);
    ASSERT_TRUE(drone.Active()) << "always by 75 s";

    // Over an empty spot: the drone takes the tap, no buy panel opens.
    Play(3);
    ASSERT_TRUE(drone.Active());
    // Spot 0 holds the tower, so the drone is put over the empty spot 1, where one tap could reach
    // either of them.
    drone.GetDrone()->GetTransform().SetPosition(Spot(1).GetTransform().Position());
    // Balances and the catch count are noted before the tap, because the checks below compare
    // against them.
    const std::uint64_t soft = Resources::Get().Soft;
    const std::uint64_t hard = Resources::Get().Hard;
    const int caught = StatsManager::Get().GetStat(StatType::Drones);
    // A quick double tap: the second lands in the same frame and finds the drone falling.
    EXPECT_TRUE(b.GetActions().Do(ActionKind::TapDrone));
    Input::Get().InjectTapAtWorld(drone.GetDrone()->DronePosition().XY());
    RunSeconds(1.0f / 60.0f);
    EXPECT_TRUE(drone.Falling());
    EXPECT_EQ(b.GetActions().Check(ActionKind::TapDrone).refusal, Refusal::DroneFalling);
    EXPECT_EQ(b.SelectedSpot(), nullptr) << "the spot beneath never heard the tap";
    EXPECT_FALSE(UIManager::Get().GetBuyTower() != nullptr && UIManager::Get().IsPopupVisible());
    Play(3);
    EXPECT_FALSE(drone.Active());
    EXPECT_EQ(b.GetActions().Check(ActionKind::TapDrone).refusal, Refusal::NoDrone);
    EXPECT_EQ(StatsManager::Get().GetStat(StatType::Drones), caught + 1);
    for (const ChallengesManager::Challenge& c : ChallengesManager::Get().Challenges()) {
        if (c.title == "CATCH 3 DRONES") {
            EXPECT_EQ(c.currentProgression, 1);
        } else if (c.title == "OPEN 1 DRONE CHEST") {
            EXPECT_EQ(c.currentProgression, 0);
        }
    }
    const std::uint64_t paid = drone.LastCrashAmount();
    // A payment of 0 would let the balance checks below pass without proving anything.
    ASSERT_GT(paid, 0u);
    if (drone.LastCrashKind() == "hard") {
        EXPECT_EQ(Resources::Get().Hard, hard + paid);
    } else {
        ASSERT_EQ(drone.LastCrashKind(), "soft");
        EXPECT_GE(Resources::Get().Soft, soft + paid) << "kills may add more, the drone once";
    }
    // The shortest gap is 45 s, so 44 s left means the crash was at most a second ago; a gap
    // counted from the tap could fall short.
    EXPECT_GE(drone.SecondsToNextSpawn(), 44.0) << "the next gap starts at the crash";
}

TEST_F(DroneInBattle, WindingTheDeviceClockNeitherBringsNorHoldsADrone) {
    Battle& b = PlayingBattle();
    DroneEvent& drone = *b.GetDroneEvent();
    Play(10);
    device->Advance(3 * 86'400.0);
    Play(10);
    EXPECT_FALSE(drone.Active()) << "three days wound forward bring no drone";
    device->Advance(-5 * 86'400.0);
    // Played time is now 10 + 10 + 55 = 75 s, past the longest gap, although the device clock
    // stands about two days behind its start.
    Play(55);
    // A drone that came at 45 s has been up for 30 s by now and may already be leaving, so Hiding
    // counts as well.
    EXPECT_TRUE(drone.Active() || drone.Hiding()) << "five days wound back hold none back";
}

TEST_F(DroneInBattle, ADroneNobodyTapsFliesOffAndTheNextOneCanCome) {
    Battle& b = PlayingBattle();
    DroneEvent& drone = *b.GetDroneEvent();
    // Only the steady clock jumps: the gap runs out while the battle itself has played no frames.
    steady->Advance(75.0);  // straight to the drone, before one jar would lose the battle
    Play(1);
    ASSERT_TRUE(drone.Active());
    Play(DroneEvent::UntappedLifetimeSeconds + 5);
    EXPECT_FALSE(drone.Active()) << "gone off screen";
    EXPECT_GT(drone.SecondsToNextSpawn(), 0.0);
    EXPECT_LE(drone.SecondsToNextSpawn(), 75.0);
    steady->Advance(75.0);
    // Asks the rule directly after the jump, with no frames run, so no second drone has to appear.
    EXPECT_TRUE(drone.ShouldSpawnDrone()) << "the next one may come";
}

}  // namespace
}  // namespace ok::test
