// Special events: what each target gives while an event runs, how an event ends, and what a
// hostile server can and cannot do with the document and its picture.
#include "meta/EventManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/Session.h"
#include "engine/MainLoop.h"
#include "meta/EventPicture.h"
#include "persistence/Cache.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/LiveopsFixture.h"
#include "support/TempDataFolder.h"
#include "time/SecureTimeProvider.h"

namespace ok {
namespace {

constexpr std::int32_t kT0 = 1'600'000'000;  // 2020-09-13 12:26:40 UTC
// The app version given to the manager. An event whose minVersion is kApp + 1, that is 91, must
// not apply.
constexpr int kApp = 90;

// Builds the event directly, past the JSON reader, so a test can hand the manager values of its
// choice. By default it has an hour left at kT0.
EventData Event(std::string type, std::string op, float modifier, std::int32_t expireTime = kT0 + 3600) {
    EventData data;
    data.expireTime = expireTime;
    data.eventType = std::move(type);
    data.eventModifierOp = std::move(op);
    data.eventModifier = modifier;
    data.title = "Cookie Rush";
    data.message = "More cookies!";
    data.textColor = "#ff8800";
    return data;
}

// A PNG's first bytes: enough for the size check (the window decodes the rest).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // Eight signature bytes, the chunk length 13 and the chunk name make 16; the explicit count
    // keeps the NULs among them.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 640 is 0x280 and becomes 00
        // 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    // Five more bytes fill the 13 announced above, after 4 for the width and 4 for the height. The
    // whole header is 29 bytes long.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

class SpecialEventTest : public ::testing::Test {
protected:
    // The manager, the session and the clock are global, so a run left over from another test is
    // ended before this test's clock goes in. The restart further down keeps the same order.
    void SetUp() override {
        Session::End();
        LocalClock::Set(device);
    }
    void TearDown() override {
        Session::End();
        LocalClock::Set(nullptr);
    }

    // The network's answers (two rounds: the document, then its picture) as the next frames run them.
    static void Pump() {
        // Waiting comes first because the answers run only in RunPending. The document's answer is
        // what asks for the picture, so after a single round the picture would still be on its
        // way.
        for (int i = 0; i < 2; ++i) {
            HttpClient::Get().WaitIdle();
            MainThreadQueue::Get().RunPending();
        }
    }
    // Time passes for the device clock and the frames alike.
    void Pass(double seconds) {
        // The clock moves before the tick, so a check woken by the tick already reads the new
        // time. The cast drops fractions for the clock only; callers pass whole seconds to keep
        // the two in step.
        device->Advance(static_cast<std::int64_t>(seconds));
        MainLoop::Tick(static_cast<float>(seconds));
    }
    // Initializes on first use and again after Session::End, which is how a test starts a second
    // run. Repeated calls within one run give the same manager.
    EventManager& Manager() {
        EventManager& events = EventManager::Get();
        if (!events.Initialized()) events.Initialize(kApp, HttpRequest{});
        return events;
    }

    test::TempDataFolder folder;
    // Shared with the global clock, which TearDown makes let go of it.
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    LogCapture log;
};

TEST_F(SpecialEventTest, EachTargetChangesOnlyItsOwnValueWithinPlayableBounds) {
    // The last six fields are the expected answers for the inputs 5, 100, 3, 10, 45 and 75. Where
    // a field equals its input, the event must leave that value alone. Halving the drone interval,
    // for example, changes only 45 to 22.5 and 75 to 37.5.
    struct Case {
        const char* name;
        EventData event;
        float supercharge, prestige, shield, earnings, droneLow, droneHigh;
    };
    const Case cases[] = {
        {"drones twice as often", Event("dronespawn", "multiply", 0.5f), 5, 100, 3, 10, 22.5f, 37.5f},
        {"free supercharges", Event("superchargecost", "override", 0.0f), 0, 100, 3, 10, 45, 75},
        {"shield two dearer", Event("recipeshieldcost", "add", 2.0f), 5, 100, 5, 10, 45, 75},
        {"prestige doubled", Event("prestigeboost", "multiply", 2.0f), 5, 200, 3, 10, 45, 75},
        {"earnings plus five", Event("earningsboost", "add", 5.0f), 5, 100, 3, 15, 45, 75},
        // What a hostile document would make of them: prices never below 0, rewards never past a
        // hundred times themselves, drones never more often than every 5 s.
        {"negative price", Event("superchargecost", "add", -100.0f), 0, 100, 3, 10, 45, 75},
        {"boost of 1e38", Event("earningsboost", "multiply", 1e38f), 5, 100, 3, 1000, 45, 75},
        {"negative boost", Event("prestigeboost", "multiply", -3.0f), 5, 0, 3, 10, 45, 75},
        {"drone every frame", Event("dronespawn", "override", 0.0f), 5, 100, 3, 10, 5, 5},
        {"drone interval negative", Event("dronespawn", "multiply", -1.0f), 5, 100, 3, 10, 5, 5},
        {"unknown operation", Event("superchargecost", "divide", 2.0f), 5, 100, 3, 10, 45, 75},
        {"unknown target", Event("towerdamage", "multiply", 2.0f), 5, 100, 3, 10, 45, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventManager& events = Manager();
        // Each event replaces the one before, so the loop needs no reset; an effect left behind
        // would show in another column of the next case.
        events.ApplySpecialEvent(c.event);
        ASSERT_NE(events.GetSpecialEventData(), nullptr) << "an event that cannot change anything still runs";
        EXPECT_FLOAT_EQ(events.GetSuperchargeCost(5), c.supercharge);
        EXPECT_FLOAT_EQ(events.GetPrestigeBoost(100), c.prestige);
        EXPECT_FLOAT_EQ(events.GetRecipeShieldCost(3), c.shield);
        EXPECT_FLOAT_EQ(events.GetEarningsBoost(10), c.earnings);
        EXPECT_FLOAT_EQ(events.GetDroneSpawn(45), c.droneLow);
        EXPECT_FLOAT_EQ(events.GetDroneSpawn(75), c.droneHigh);
    }
    // Halves to even, as the drone rounds its bounds: drones every 22 to 37 whole seconds.
    Manager().ApplySpecialEvent(Event("dronespawn", "multiply", 0.5f));
    // In the default rounding mode 22.5 goes to 22 and 37.5 to 38, whereas std::round would make
    // the first one 23.
    EXPECT_EQ(std::nearbyint(Manager().GetDroneSpawn(45)), 22.0f);
    EXPECT_EQ(std::nearbyint(Manager().GetDroneSpawn(75)), 38.0f);
    // The log gives the value before it is held at 0: 5 + (-100) = -95.
    EXPECT_TRUE(log.Contains("Special event superchargecost would give -95"));
}

TEST_F(SpecialEventTest, KillRewardsPassExactlyWhileNoEventChangesThem) {
    // Near 2^40 neighbouring floats are 131072 apart, so the + 1 would be lost. A double is exact
    // up to 2^53, which makes the comparison with the cast value a strict one.
    const std::uint64_t reward = (1ull << 40) + 1;  // a float would round it
    EXPECT_EQ(Manager().GetEarningsBoostExact(reward), static_cast<double>(reward));
    Manager().ApplySpecialEvent(Event("dronespawn", "multiply", 0.5f));
    EXPECT_EQ(Manager().GetEarningsBoostExact(reward), static_cast<double>(reward)) << "another target's event";
    Manager().ApplySpecialEvent(Event("earningsboost", "multiply", 2.0f));
    EXPECT_DOUBLE_EQ(Manager().GetEarningsBoostExact(1000), 2000.0);
}

TEST_F(SpecialEventTest, AnEventEndsAtItsExpiryAndANewerOneIsNotEndedByTheOldTimer) {
    EventManager& events = Manager();
    events.ApplySpecialEvent(Event("superchargecost", "override", 0.0f, kT0 + 10));
    // Remembered to show that the newer event stops this routine and doesn't just outlive it. An
    // id of 0 means that no check is armed.
    const RoutineId first = events.ExpiryRoutine();
    ASSERT_NE(first, 0u);
    // A newer document before the first expires: one check stays armed, for the newer one.
    events.ApplySpecialEvent(Event("earningsboost", "multiply", 2.0f, kT0 + 100));
    EXPECT_FALSE(Routines::Get().IsRunning(first));
    // The clock is now at kT0 + 11, past the first event's end but not the second's. The next step
    // brings it to kT0 + 101, past both.
    Pass(11);
    ASSERT_NE(events.GetSpecialEventData(), nullptr);
    EXPECT_EQ(events.GetSpecialEventData()->eventType, "earningsboost");
    EXPECT_FLOAT_EQ(events.GetSuperchargeCost(5), 5);
    Pass(90);
    EXPECT_EQ(events.GetSpecialEventData(), nullptr);
    EXPECT_FLOAT_EQ(events.GetEarningsBoost(10), 10);
    EXPECT_EQ(events.ExpiryRoutine(), 0u);

    // Already past, or for a later app version: nothing applies.
    events.ApplySpecialEvent(Event("superchargecost", "override", 0.0f, kT0));
    EXPECT_EQ(events.GetSpecialEventData(), nullptr);
    // The clock stands at kT0 + 101 and this event runs to kT0 + 3600, so only its version can
    // keep it from applying.
    EventData later = Event("superchargecost", "override", 0.0f);
    later.minVersion = kApp + 1;
    events.ApplySpecialEvent(later);
    EXPECT_EQ(events.GetSpecialEventData(), nullptr);
    EXPECT_FLOAT_EQ(events.GetSuperchargeCost(5), 5);
}

TEST_F(SpecialEventTest, AnExpiryMonthsAheadIsCheckedDailyAndNeverFiresEarly) {
    EventManager& events = Manager();
    // 2,592,000 s are 2,592,000,000 ms, and a signed 32-bit number ends at 2,147,483,647.
    constexpr std::int32_t kThirtyDays = 30 * 24 * 3600;  // past what a 32-bit millisecond delay holds
    events.ApplySpecialEvent(Event("prestigeboost", "multiply", 2.0f, kT0 + kThirtyDays));
    // Passes one day at a time, so the routine gets its turn on each of them. After 29 days a day
    // is left, and the event must still run with a check armed.
    for (int day = 0; day < 29; ++day) Pass(24 * 3600);
    EXPECT_NE(events.GetSpecialEventData(), nullptr);
    EXPECT_NE(events.ExpiryRoutine(), 0u);
    Pass(24 * 3600 + 1);
    EXPECT_EQ(events.GetSpecialEventData(), nullptr);
}

// The server's word, not the device's, decides when an event is over.
TEST_F(SpecialEventTest, WindingTheDeviceClockBackKeepsNoEventAlive) {
    // Answers inside GetTime itself, so the server's time is known as soon as the provider is set
    // up and no pumping is needed.
    class FixedServer final : public IServerTimeProvider {
    public:
        void GetTime(Callback callback) override {
            // The time is in microseconds. The cast comes before the multiplication because the
            // product doesn't fit in 32 bits.
            if (callback) callback(LocalTime{static_cast<std::int64_t>(kT0 + 7200) * 1'000'000, 0});
        }
    };
    SecureTimeProvider::Init(std::make_unique<SecureTime>(device, std::make_shared<FixedServer>()));
    ASSERT_TRUE(SecureTimeProvider::Get()->HasServerTime());
    Manager().ApplySpecialEvent(Event("earningsboost", "multiply", 2.0f, kT0 + 3600));
    EXPECT_EQ(Manager().GetSpecialEventData(), nullptr) << "the device says T0, the server an hour past the expiry";
}

// Adds a real liveops server to the base fixture, so that events come by way of the network, the
// JSON reader and the files kept on disk.
class SpecialEventServerTest : public SpecialEventTest {
protected:
    void SetUp() override {
        SpecialEventTest::SetUp();
        server.UseAsGameServer();
        // Sets the server to the same moment as the device clock, so both agree that the test
        // event has an hour left.
        server.SetServerTime(kT0);
    }
    void WriteEvent(const std::string& json) { server.WriteFile("okp/event_1.json", json); }
    // Color and image go in without escaping, so they must not contain quotes or backslashes. The
    // event makes supercharges free, which tests see as a cost of 0 instead of 5.
    std::string EventJson(const std::string& color, const std::string& image, int minVersion = 1) {
        return R"({"version":1,"expireTime":)" + std::to_string(kT0 + 3600) +
               R"(,"minVersion":)" + std::to_string(minVersion) + R"(,"uid":3,"eventType":"superchargecost","eventModifier":0,)"
               R"("eventModifierOp":"override","title":"Free boosts","message":"Supercharge for nothing!",)"
               R"("textColor":")" + color + R"(","image":")" + image + "\"}";
    }
    // Loads whatever the server holds now and runs both network rounds, so WriteEvent has to come
    // before it. On the first call the manager is initialized too.
    EventManager& Fetch() {
        EventManager& events = Manager();
        events.LoadEventsFromCloud();
        Pump();
        return events;
    }

    test::LiveopsFixture server;
};

TEST_F(SpecialEventServerTest, TheServersEventAppliesWithItsPictureAndIsKeptForTheNextStart) {
    server.WriteFile("okp/event_1.png", PngHeader(640, 360));
    const std::string image = server.Url("/okp/event_1.png");
    // The color is given without its "#", and the reader is expected to add it.
    WriteEvent(EventJson("ff8800", image));
    EventManager& events = Fetch();
    ASSERT_NE(events.GetSpecialEventData(), nullptr);
    EXPECT_EQ(events.GetSpecialEventData()->textColor, "#ff8800");
    EXPECT_FLOAT_EQ(events.GetSuperchargeCost(5), 0);
    ASSERT_NE(events.GetPicture(), nullptr);
    EXPECT_EQ(events.GetPicture()->width, 640);
    EXPECT_TRUE(Cache::Get().HasFile(image));
    EXPECT_TRUE(folder.Exists("special_events"));

    // The next run starts with no network: the kept event and its cached picture apply at once.
    Session::End();
    LocalClock::Set(device);
    // Stopped before the manager starts again, so whatever applies next can only come from the
    // data folder.
    server.Server().Stop();
    EventManager& next = Manager();
    ASSERT_NE(next.GetSpecialEventData(), nullptr);
    EXPECT_FLOAT_EQ(next.GetSuperchargeCost(5), 0);
    ASSERT_NE(next.GetPicture(), nullptr);
    EXPECT_EQ(next.GetPicture()->height, 360);
    next.LoadEventsFromCloud();
    Pump();
    EXPECT_NE(next.GetSpecialEventData(), nullptr) << "a failed fetch keeps the event";
}

// The path is completed with the server's address for the fetch, while the cache key stays the
// text as the document has it.
TEST_F(SpecialEventServerTest, APicturePathAloneIsOnTheGamesOwnServer) {
    server.WriteFile("okp/event_1.png", PngHeader(320, 180));
    WriteEvent(EventJson("#ff8800", "/okp/event_1.png"));
    EventManager& events = Fetch();
    ASSERT_NE(events.GetPicture(), nullptr);
    EXPECT_EQ(events.GetPicture()->width, 320);
    EXPECT_TRUE(Cache::Get().HasFile("/okp/event_1.png")) << "kept under the document's own text";
}

TEST_F(SpecialEventServerTest, AnEventForALaterAppVersionIsKeptButDoesNotApply) {
    WriteEvent(EventJson("#00ff00", "", kApp + 1));
    EventManager& events = Fetch();
    EXPECT_EQ(events.GetSpecialEventData(), nullptr);
    EXPECT_FLOAT_EQ(events.GetSuperchargeCost(5), 5);
    EXPECT_TRUE(folder.Exists("special_events"));
}

TEST_F(SpecialEventServerTest, ABrokenDocumentChangesNothing) {
    // A valid event runs first, since each broken document must leave it in place and not merely
    // fail to apply.
    WriteEvent(EventJson("#ff8800", ""));
    EventManager& events = Fetch();
    ASSERT_NE(events.GetSpecialEventData(), nullptr);
    // The broken events target earnings, so one that got through would change the 10 checked
    // below. Their expiry 1600003600 is kT0 + 3600, still ahead, so being out of date is not what
    // rejects them. 1e39 fits a double but not a float, which ends near 3.4e38.
    const std::pair<const char*, std::string> cases[] = {
        {"no textColor", R"({"expireTime":1600003600,"eventType":"earningsboost","eventModifier":9,"eventModifierOp":"add"})"},
        {"modifier 1e999", R"({"expireTime":1600003600,"eventType":"earningsboost","eventModifier":1e999,"eventModifierOp":"add","textColor":"#fff"})"},
        {"modifier beyond a float", R"({"expireTime":1600003600,"eventType":"earningsboost","eventModifier":1e39,"eventModifierOp":"add","textColor":"#fff"})"},
        {"modifier as text", R"({"expireTime":1600003600,"eventType":"earningsboost","eventModifier":"NaN","eventModifierOp":"add","textColor":"#fff"})"},
        {"expiry past 32 bits", R"({"expireTime":99999999999,"eventType":"earningsboost","eventModifier":9,"eventModifierOp":"add","textColor":"#fff"})"},
        {"not JSON", "<html>Bad gateway</html>"},
        {"a list", "[1,2,3]"},
        {"empty", ""},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        // Each case has to log its own error; a line from the case before must not count.
        log.Clear();
        WriteEvent(body);
        events.LoadEventsFromCloud();
        Pump();
        ASSERT_NE(events.GetSpecialEventData(), nullptr);
        EXPECT_EQ(events.GetSpecialEventData()->eventType, "superchargecost");
        EXPECT_FLOAT_EQ(events.GetEarningsBoost(10), 10);
        EXPECT_TRUE(log.Contains("Couldn't read the special event: ")) << name;
    }
    server.RemoveFile("okp/event_1.json");
    events.LoadEventsFromCloud();
    Pump();
    EXPECT_NE(events.GetSpecialEventData(), nullptr) << "no event on the server (404) keeps the one running";
}

TEST_F(SpecialEventServerTest, APictureThatBreaksTheRulesIsNotKeptAndTheEventStillApplies) {
    // Only the header is written, so the picture is refused for the size it declares, not for its
    // 29 bytes.
    server.WriteFile("okp/huge.png", PngHeader(4096, 4096));
    server.WriteFile("okp/page.png", "<html>not a picture</html>");
    // The opposite case: 64 x 64 is acceptable, but with the filler behind the header the file is
    // 29 bytes over the limit.
    server.WriteFile("okp/big.png", PngHeader(64, 64) + std::string(EventPicture::kMaxBytes, 'x'));
    const std::pair<const char*, std::string> cases[] = {
        {"4096 x 4096", server.Url("/okp/huge.png")},
        {"not a picture", server.Url("/okp/page.png")},
        {"over 4 MiB", server.Url("/okp/big.png")},
        {"a file on the device", "file:///etc/passwd"},
        {"another host over http", "http://pictures.example.test/event.png"},
    };
    for (const auto& [name, image] : cases) {
        SCOPED_TRACE(name);
        WriteEvent(EventJson("#ff8800", image));
        EventManager& events = Fetch();
        ASSERT_NE(events.GetSpecialEventData(), nullptr);
        EXPECT_EQ(events.GetPicture(), nullptr);
        EXPECT_FALSE(Cache::Get().HasFile(image));
    }
}

TEST(EventPictureTest, OnlyOurServerOrHttpsAndOnlyPngOrJpegHeaders) {
    const std::string server = "http://127.0.0.1:8765";
    // The port differs from the server's 8765 and the address is still allowed: the host is what
    // has to match.
    EXPECT_TRUE(EventPicture::IsAllowedAddress("http://127.0.0.1:9999/okp/a.png", server));
    EXPECT_TRUE(EventPicture::IsAllowedAddress("https://cdn.example.test/a.png", server));
    EXPECT_FALSE(EventPicture::IsAllowedAddress("http://cdn.example.test/a.png", server));
    EXPECT_FALSE(EventPicture::IsAllowedAddress("file:///data/a.png", server));
    EXPECT_FALSE(EventPicture::IsAllowedAddress("ftp://127.0.0.1/a.png", server));
    // A JPEG: start, an APP0 segment, then the frame with 480 x 320.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x40\x01\xE0", 17);
    const auto size = EventPicture::ReadSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (std::pair<int, int>{480, 320}));
    EXPECT_FALSE(EventPicture::ReadSize(std::string("\xFF\xD8\xFF", 3)));
    EXPECT_FALSE(EventPicture::ReadSize("GIF89a......"));
}

}  // namespace
}  // namespace ok
