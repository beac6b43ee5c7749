/*
 * Checks the daily shop offer from claim to restock: when it is granted, what lands in its
 * document and when it comes back. Three clocks are moved by hand: the device's wall clock, the
 * server's answers and the steady clock behind the retry back-off. MakeOffer loads the documents
 * and answers the first refresh; Tap then starts a claim and answers its request. The countdown
 * runs on the last server time plus what the device clock has moved since, while a claim is
 * decided by a new server answer. Tests therefore set the device and the server apart to see which
 * of the two counts.
 */
#include "time/timers/EventTimerClaim.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PersistentDataManager.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"
#include "support/TempDataFolder.h"
#include "time/DaylightSavingClock.h"
#include "time/ScriptedServerTime.h"
#include "time/timers/EventTimers.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
using Outcome = EventTimerClaim::Outcome;

constexpr std::int64_t kT0 = 1'600'000'000;       // 2020-09-13 12:26:40 UTC
constexpr std::int64_t kMidnight = 1'600'041'600;  // 2020-09-14 00:00:00 UTC
constexpr std::int64_t kHour = 3600;

// One shop offer as its owner has it: the device clock, the time server, the document, the claim.
class EventTimerTest : public ::testing::Test {
protected:
    // The clocks and the data manager are process-wide. The fixture's members, the data folder
    // among them, are already built when this runs, and TearDown takes the clocks out again so
    // that the next test doesn't inherit them.
    void SetUp() override {
        LocalClock::Set(device);
        SteadyClock::Set(steady);
        PersistentDataManager::Reset();
    }
    void TearDown() override {
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
        PersistentDataManager::Reset();
    }

    // Server and device agree, and both stand at utcSeconds.
    void Now(std::int64_t utcSeconds) {
        serverNow = utcSeconds;
        device->SetUtcSeconds(utcSeconds);
    }

    // Loads the documents as the battle does and makes the offer's timer, refreshed at once.
    void MakeOffer() {
        // Load reads the documents here, so a test that plants or removes one must do so before
        // calling MakeOffer.
        storages = std::make_unique<EventTimerStorageSet>();
        storages->Load();
        auto clock = std::make_unique<SecureTime>(device, server);
        claim = std::make_unique<EventTimerClaim>(
            std::make_unique<SmallLootBoxTimer>(std::move(clock), storages->shopSmallLootBox));
        // The refresh only queues a request; the Answer on the next line completes it, so the
        // offer starts with a server time and an empty queue.
        claim->RefreshNow();
        server->Answer(serverNow);
    }

    // The player taps the offer and the server answers with its time (or not at all).
    Outcome Tap(std::optional<std::int64_t> answer) {
        std::optional<Outcome> outcome;
        // The callback holds a reference to a local, so the outcome has to arrive before Tap
        // returns. A claim turned away as busy or by the back-off reports at once, and Answer then
        // finds nothing waiting and does nothing.
        claim->Claim([&](Outcome o) { outcome = o; });
        server->Answer(answer);
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(Outcome::Busy);
    }
    Outcome Tap() { return Tap(serverNow); }

    std::int64_t SecondsLeft() const {
        return std::chrono::duration_cast<std::chrono::seconds>(claim->Timer().GetTimeLeft()).count();
    }

    // Declared first and so destroyed last: the folder and its override outlive the storages and
    // the claim.
    test::TempDataFolder folder;
    LogCapture log;
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    std::shared_ptr<test::ScriptedServerTime> server = std::make_shared<test::ScriptedServerTime>();
    std::shared_ptr<ManualSteadyClock> steady = std::make_shared<ManualSteadyClock>();
    // What the server says by default in MakeOffer and Tap. It is separate from the device clock,
    // so changing one leaves the other where it was.
    std::int64_t serverNow = kT0;
    std::unique_ptr<EventTimerStorageSet> storages;
    // Declared after storages so that it is destroyed before them; its timer saves through the
    // storage object it was given.
    std::unique_ptr<EventTimerClaim> claim;
};

TEST_F(EventTimerTest, WithNoClaimOnRecordTheOfferIsFreeAndTheClaimSavesTheServersTime) {
    MakeOffer();
    EXPECT_TRUE(claim->Refreshed());
    EXPECT_FALSE(claim->Timer().GetRestockTime());
    EXPECT_EQ(SecondsLeft(), 0);
    EXPECT_TRUE(claim->Timer().CanSafelyClaim());

    device->Advance(-3 * kHour);  // the device clock is wrong; the server's is what is saved
    EXPECT_EQ(Tap(), Outcome::Granted);
    // Compared as a whole, so the field order, the indentation and the final newline are part of
    // what is checked. The saved time is the server's kT0, not the device's three hours less.
    EXPECT_EQ(folder.Read("data3shop"),
              "{\n  \"version\": 1,\n  \"smallLootBoxClaimTimestamp\": 1600000000,\n"
              "  \"smallLootBoxClaimUtcOffset\": 0\n}\n");
    EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), kMidnight);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Each case claims at a local time and expects the seconds to the next midnight in that zone. For
// 21:00 at UTC+02:00 the claim is at 19:00 UTC and local midnight at 22:00 UTC, which is 3 hours.
// At 00:01 the midnight just past doesn't count, so 86400 - 60 = 86340 seconds remain.
TEST_F(EventTimerTest, TheOfferComesBackAtTheNextLocalMidnight) {
    struct Case {
        const char* when;
        std::int64_t claimAt;
        std::int32_t zone;
        std::int64_t secondsLeft;
    } cases[] = {
        {"23:59", kMidnight - 60, 0, 60},
        {"00:01", kMidnight + 60, 0, 24 * kHour - 60},
        {"21:00", kMidnight - 3 * kHour, 0, 3 * kHour},
        {"21:00 at UTC+02:00", kMidnight - 5 * kHour, 7200, 3 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Without this the claim of the case before would be loaded and could block this one.
        std::filesystem::remove(folder.File("data3shop"));
        device->SetUtcOffset(c.zone);
        Now(c.claimAt);
        MakeOffer();
        ASSERT_EQ(Tap(), Outcome::Granted);
        EXPECT_EQ(SecondsLeft(), c.secondsLeft);
        EXPECT_FALSE(claim->Timer().CanSafelyClaim());

        // At that midnight the server agrees it is back.
        Now(c.claimAt + c.secondsLeft);
        EXPECT_EQ(SecondsLeft(), 0);
        EXPECT_EQ(Tap(), Outcome::Granted);
    }
}

TEST_F(EventTimerTest, WindingTheDeviceClockForwardShowsZeroButGrantsNothing) {
    MakeOffer();
    ASSERT_EQ(Tap(), Outcome::Granted);
    const std::string saved = folder.Read("data3shop");

    // Two days forward passes the restock time, which is 41600 seconds after kT0, so the countdown
    // reads zero. The server then says that only 60 seconds have gone by, and the claim is
    // refused.
    device->Advance(2 * 86'400.0);
    EXPECT_EQ(SecondsLeft(), 0) << "the countdown follows the device until the next refresh";
    EXPECT_EQ(Tap(kT0 + 60), Outcome::Refused);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Cheating detected while claiming small loot box."));
    EXPECT_EQ(folder.Read("data3shop"), saved);
    EXPECT_TRUE(claim->Refreshed()) << "the server did answer";
}

TEST_F(EventTimerTest, WindingItBackMakesTheCountdownLongerButTheServerStillDecides) {
    Now(kMidnight - kHour);
    MakeOffer();
    ASSERT_EQ(Tap(), Outcome::Granted);
    device->Advance(-2 * 86'400.0);
    // The claim is an hour before midnight, so after winding back 48 hours the countdown shows 49
    // hours.
    EXPECT_GT(SecondsLeft(), 2 * 86'400);
    serverNow = kMidnight + 5;
    EXPECT_EQ(Tap(), Outcome::Granted);
}

TEST_F(EventTimerTest, WithoutTheTimeServerNothingIsGrantedNorWritten) {
    // Builds the offer by hand, since MakeOffer would answer the first refresh with a time.
    claim.reset();
    storages = std::make_unique<EventTimerStorageSet>();
    storages->Load();
    claim = std::make_unique<EventTimerClaim>(std::make_unique<SmallLootBoxTimer>(
        std::make_unique<SecureTime>(device, server), storages->shopSmallLootBox));
    claim->RefreshNow();
    server->Answer(std::nullopt);
    EXPECT_FALSE(claim->Refreshed()) << "what the shop shows as UNAVAILABLE";
    EXPECT_EQ(SecondsLeft(), 0);
    EXPECT_FALSE(claim->Timer().CanSafelyClaim());
    EXPECT_EQ(Tap(std::nullopt), Outcome::Unavailable);
    EXPECT_FALSE(folder.Exists("data3shop"));
    // The failed claim above started a back-off; a claim made before it ends would not reach the
    // server.
    steady->Advance(EventTimerClaim::kRetryBackoffSeconds);
    EXPECT_EQ(Tap(), Outcome::Granted) << "and it is there for a later try";
}

// An owner that asks every frame (the challenges popup left open) while the server is down, or
// while the device clock is ahead of the server's day: one request per back-off, one warning each.
TEST_F(EventTimerTest, AFailedClaimHoldsTheNextRequestsBackForAWhile) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> answer;
        Outcome outcome;
    } cases[] = {
        {"server down", std::nullopt, Outcome::Unavailable},
        {"device clock a day ahead", kT0 + 60, Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder.File("data3shop"));
        MakeOffer();
        ASSERT_EQ(Tap(), Outcome::Granted);
        // A day is more than the 41600 seconds to the restock, so by the device clock the offer is
        // back and an owner would keep asking.
        device->Advance(86'400.0);
        log.Clear();
        const int before = server->requests;
        int frames = 0;
        // Runs about 5700 frames at 60 a second. A claim made during the back-off reports the last
        // outcome without a request. The fourth request covers the time up to about 120 seconds,
        // so stopping at 95 keeps the count clear of rounding in the summed frame times.
        for (double t = 0.0; t < 95.0; t += 1.0 / 60.0, ++frames) {
            EXPECT_EQ(Tap(c.answer), c.outcome);
            steady->Advance(1.0 / 60.0);
        }
        EXPECT_GT(frames, 5000);
        EXPECT_EQ(server->requests - before, 4) << "at 0, 30, 60 and 90 seconds";
        EXPECT_LE(log.Count(LogLevel::Warning), 4);
        // The back-off begun at about 90 seconds still has some 25 to run.
        EXPECT_GT(claim->RetryIn(), 0.0);
        steady->Advance(EventTimerClaim::kRetryBackoffSeconds);
        EXPECT_EQ(claim->RetryIn(), 0.0);
    }
}

TEST_F(EventTimerTest, AGrantedClaimEndsTheBackOff) {
    MakeOffer();
    EXPECT_EQ(Tap(std::nullopt), Outcome::Unavailable);
    steady->Advance(EventTimerClaim::kRetryBackoffSeconds);
    EXPECT_EQ(Tap(), Outcome::Granted);
    EXPECT_EQ(claim->RetryIn(), 0.0);
    // Refused because the offer just granted is not back before midnight.
    EXPECT_EQ(Tap(), Outcome::Refused) << "the next claim asks at once";
}

TEST_F(EventTimerTest, OneClaimIsInFlightAtATime) {
    MakeOffer();
    std::vector<Outcome> outcomes;
    claim->Claim([&](Outcome o) { outcomes.push_back(o); });
    claim->Claim([&](Outcome o) { outcomes.push_back(o); });
    // The second claim is turned away inside the call, before the server has answered the first,
    // and so stands first in the list. It sends no request.
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Busy});
    server->Answer(serverNow);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Busy, Outcome::Granted}));
    EXPECT_EQ(server->requests, 2) << "the set-up refresh and one claim";
    EXPECT_FALSE(log.Contains("Cheating detected"));
}

TEST_F(EventTimerTest, TheAdvertOfferSavesItsClaimOnlyWhenTheAdvertEnds) {
    MakeOffer();
    std::optional<Outcome> outcome;
    // With WhenConfirmed a grant is reported but held in memory. Until Confirm writes it or
    // Abandon drops it, further claims are Busy; after Abandon the offer is free again, as the
    // next claim shows.
    claim->Claim([&](Outcome o) { outcome = o; }, EventTimerClaim::Save::WhenConfirmed);
    server->Answer(serverNow);
    EXPECT_EQ(outcome, Outcome::Granted);
    EXPECT_FALSE(folder.Exists("data3shop"));
    EXPECT_EQ(Tap(), Outcome::Busy) << "the advert is still showing";
    claim->Abandon();
    EXPECT_FALSE(folder.Exists("data3shop"));

    claim->Claim([&](Outcome o) { outcome = o; }, EventTimerClaim::Save::WhenConfirmed);
    server->Answer(serverNow);
    claim->Confirm();
    EXPECT_TRUE(folder.Exists("data3shop"));
    EXPECT_EQ(Tap(), Outcome::Refused);
}

// Plants a document with a bad or odd claim and expects the offer to be free, and a new claim to
// replace it with the server's time. 1600200000 is 200000 seconds after kT0, beyond the one day
// allowed.
TEST_F(EventTimerTest, AHostileClaimTimeCanNeitherLockNorCrashTheOffer) {
    struct Case {
        const char* document;
        const char* warning;
    } cases[] = {
        {R"({"version":1,"smallLootBoxClaimTimestamp":2147483647})",
         "The claim saved in 'data3shop' (2147483647) lies more than a day after the server's time; it is ignored."},
        {R"({"version":1,"smallLootBoxClaimTimestamp":1600200000,"smallLootBoxClaimUtcOffset":0})",
         "The claim saved in 'data3shop' (1600200000) lies more than a day after the server's time; it is ignored."},
        {R"({"version":1,"smallLootBoxClaimTimestamp":-5})", "smallLootBoxClaimTimestamp"},
        {R"({"version":1,"smallLootBoxClaimTimestamp":0,"smallLootBoxClaimUtcOffset":999999999})",
         "smallLootBoxClaimUtcOffset"},
        {R"({"version":1,"smallLootBoxClaimTimestamp":0})", nullptr},
        {R"({"version":1,"smallLootBoxClaimTimestamp":"soon"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Warnings of earlier cases would otherwise satisfy this case's check.
        log.Clear();
        folder.Write("data3shop", c.document);
        MakeOffer();
        EXPECT_EQ(SecondsLeft(), 0);
        // A null warning means that no text is looked for, not that the log must be empty.
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        EXPECT_EQ(Tap(), Outcome::Granted);
        EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), kMidnight);
    }
}

TEST_F(EventTimerTest, AHopWestAfterAClaimDoesNotBringTheOfferBackEarly) {
    // Claimed at 00:30 at UTC+02:00, then flown to UTC-05:00, where it is still the day before.
    device->SetUtcOffset(7200);
    // 22:30 UTC on the 13th is 00:30 on the 14th at UTC+02:00. The next midnight there is 22:00
    // UTC on the 14th, hence kMidnight + 22 hours.
    Now(kMidnight - 2 * kHour + 30 * 60);
    MakeOffer();
    ASSERT_EQ(Tap(), Outcome::Granted);
    const std::int64_t claimZoneMidnight = kMidnight + 22 * kHour;
    EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), claimZoneMidnight);

    device->SetUtcOffset(-5 * 3600);
    EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), claimZoneMidnight);
    // Midnight at UTC-05:00 falls at kMidnight + 5 hours, so it has passed here, yet the offer
    // waits for the midnight of the zone it was claimed in.
    Now(kMidnight + 6 * kHour);  // midnight where the player is now
    EXPECT_GT(SecondsLeft(), 0);
    EXPECT_EQ(Tap(), Outcome::Refused);

    // A document of an earlier build has no zone: the midnight of the zone in force then.
    folder.Write("data3shop", R"({"version":1,"smallLootBoxClaimTimestamp":1600036200})");
    MakeOffer();
    // 1600036200 is the same 22:30 UTC. With no zone saved, the present UTC-05:00 applies, where
    // it is 17:30 and midnight comes at 05:00 UTC.
    EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), kMidnight + 5 * kHour);
    // Nor does a hop east, where the next midnight comes sooner still.
    device->SetUtcOffset(9 * 3600);
    Now(kMidnight - 2 * kHour + 30 * 60);
    folder.Write("data3shop",
                 R"({"version":1,"smallLootBoxClaimTimestamp":1600036200,"smallLootBoxClaimUtcOffset":7200})");
    MakeOffer();
    // At UTC+09:00 the next midnight would be kMidnight + 15 hours; the saved offset of 7200 keeps
    // it at 22.
    EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), claimZoneMidnight);
}

TEST_F(EventTimerTest, DaylightSavingNightsFollowTheZonesRules) {
    // Claimed in a zone with daylight saving, where the player stays: midnight comes by the
    // zone's rules, with no hour lost or gained by the change (the clocks go forward early on
    // 2021-03-28 and back early on 2021-10-31).
    using test::UtcOf;
    // Times are in UTC, with the zone at +01:00 in winter and +02:00 in summer. In the second case
    // 23:30 UTC is 00:30 on March 28, and the next midnight, already at +02:00, is 22:00 UTC: 22.5
    // hours later. In the third it is 00:30 on October 31 and midnight comes at +01:00, 24.5 hours
    // later.
    struct Case {
        const char* when;
        std::int64_t claimAt;
        std::int64_t restock;
    } cases[] = {
        {"the evening before the clocks go forward", UtcOf(2021, 3, 27, 21), UtcOf(2021, 3, 27, 23)},
        {"just after midnight of the short day", UtcOf(2021, 3, 27, 23, 30), UtcOf(2021, 3, 28, 22)},
        {"just after midnight of the long day", UtcOf(2021, 10, 30, 22, 30), UtcOf(2021, 10, 31, 23)},
    };
    // Used both as LocalClock and as the device of each SecureTime, so that offsets and instants
    // come from the same zone.
    auto zoned = std::make_shared<test::DaylightSavingClock>();
    LocalClock::Set(zoned);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        std::filesystem::remove(folder.File("data3shop"));
        zoned->SetUtcSeconds(c.claimAt);
        storages = std::make_unique<EventTimerStorageSet>();
        storages->Load();
        claim = std::make_unique<EventTimerClaim>(std::make_unique<SmallLootBoxTimer>(
            std::make_unique<SecureTime>(zoned, server), storages->shopSmallLootBox));
        serverNow = c.claimAt;
        ASSERT_EQ(Tap(), Outcome::Granted);
        EXPECT_EQ(claim->Timer().GetRestockTime()->UtcSeconds(), c.restock);
        zoned->SetUtcSeconds(c.restock);
        EXPECT_EQ(SecondsLeft(), 0);
    }
}

TEST_F(EventTimerTest, EachRewardHasItsOwnDocumentAndCheatMessage) {
    storages = std::make_unique<EventTimerStorageSet>();
    storages->Load();
    // Each timer owns its SecureTime, while all of them ask the one scripted server.
    auto clock = [&] { return std::make_unique<SecureTime>(device, server); };
    struct Member {
        std::unique_ptr<EventTimer> timer;
        const char* document;
        const char* cheat;
    };
    Member members[] = {
        {std::make_unique<SmallLootBoxTimer>(clock(), storages->shopSmallLootBox), "data3shop",
         "Cheating detected while claiming small loot box."},
        {std::make_unique<MediumLootBoxTimer>(clock(), storages->shopMediumLootBox), "data3shopmediumchest",
         "Cheating detected while claiming medium loot box."},
        {std::make_unique<SmallLootBoxTimerHard>(clock(), storages->shopSmallLootBoxHard), "data3shophard",
         "Cheating detected while claiming small loot box hard."},
        {std::make_unique<DailySpecialAdTimer>(clock(), storages->shopDailySpecialAd), "data3shopad",
         "Cheating detected while claiming daily ad special."},
        {std::make_unique<ChallengesTimer>(clock(), storages->challenges), "data3",
         "Cheating detected related to challenges."},
    };
    // No refresh comes first: the claim's own request brings the server time. The log needs no
    // clearing between members because the five messages differ, the small box's full stop setting
    // it apart from the hard one.
    for (Member& m : members) {
        SCOPED_TRACE(m.document);
        claim = std::make_unique<EventTimerClaim>(std::move(m.timer));
        EXPECT_EQ(Tap(), Outcome::Granted);
        EXPECT_TRUE(folder.Exists(std::string(m.document)));
        EXPECT_EQ(Tap(), Outcome::Refused);
        EXPECT_TRUE(log.Has(LogLevel::Warning, m.cheat));
    }
    // Reads the claims back through the storages, which shows that the timers saved into these
    // objects and not into copies.
    EXPECT_EQ(storages->shopDailySpecialAd.GetShopDailySpecialAdClaimTime()->UtcSeconds(), kT0);
    EXPECT_EQ(storages->challenges.GetSmallLootBoxClaimTime()->UtcSeconds(), kT0);

    // Resetting all data starts the challenges and the small loot box afresh; the other three
    // offers keep their claims.
    PersistentDataManager::Get().ResetAllData();
    for (const char* gone : {"data3", "data3shop"}) EXPECT_FALSE(folder.Exists(std::string(gone))) << gone;
    for (const char* kept : {"data3shopmediumchest", "data3shophard", "data3shopad"}) {
        EXPECT_TRUE(folder.Exists(std::string(kept))) << kept;
    }
}

}  // namespace
}  // namespace ok
