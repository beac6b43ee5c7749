/*
 * Checks how a time is fetched from the liveops service, from the raw answer to the session's
 * clock. ParseAnswer is tested alone on answer bodies; the other tests run a real HTTP request
 * against a loopback server. Answers arrive through the main-thread queue, so a refresh completes
 * only while a test runs frames. The device clock is set by hand and stands still between steps,
 * which makes the expected times exact even though the requests take real time.
 */
#include "time/ServerTimeProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/Session.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/HostileHttpServer.h"
#include "support/LiveopsFixture.h"
#include "time/SecureTime.h"
#include "time/SecureTimeProvider.h"
#include "time/TimeUtils.h"

namespace ok {
namespace {

using namespace std::chrono_literals;

// A number with a zero fraction passes, while one in quotes or with a real fraction doesn't. The
// last body is valid JSON, but its 20,000 leading spaces take it over the size limit.
TEST(ServerTimeAnswerTest, OnlyAPlausibleCurrentTimeIsBelieved) {
    struct Case {
        std::string body;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {R"({"version":1,"timestamp":1600000000})", 1'600'000'000},
        {R"({"timestamp":1600000000,"extra":[1,2,3]})", 1'600'000'000},
        {R"({"version":1,"timestamp":1600000000.0})", 1'600'000'000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"[1600000000]", std::nullopt},
        {R"({"version":1})", std::nullopt},
        {R"({"timestamp":"x"})", std::nullopt},
        {R"({"timestamp":"1600000000"})", std::nullopt},
        {R"({"timestamp":1600000000.5})", std::nullopt},
        {R"({"timestamp":0})", std::nullopt},
        {R"({"timestamp":-1})", std::nullopt},
        {R"({"timestamp":1483228799})", std::nullopt},  // a second before 2017
        {R"({"timestamp":2147483647})", std::nullopt},
        {R"({"timestamp":2147483648})", std::nullopt},
        {R"({"timestamp":1e999})", std::nullopt},
        {R"({"timestamp":null})", std::nullopt},
        {std::string(20'000, ' ') + R"({"timestamp":1600000000})", std::nullopt},  // past the answer cap
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count starts at zero: a refused answer logs exactly
        // one warning, an accepted one none.
        LogCapture log;
        EXPECT_EQ(ServerTimeProvider::ParseAnswer(c.body), c.expected) << c.body.substr(0, 60);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.expected ? 0 : 1) << c.body.substr(0, 60);
    }
}

// The secure clock against the real liveops service, as the game's main loop drives it.
class SecureTimeAgainstLiveopsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::Get().Clear();
        LocalClock::Set(device);
    }
    void TearDown() override {
        // Waiting comes before clearing: a request still running could queue its answer after the
        // Clear, for the next test to run.
        HttpClient::Get().WaitIdle();
        MainThreadQueue::Get().Clear();
        LocalClock::Set(nullptr);
    }

    SecureTime MakeClock(const std::string& server) {
        return SecureTime(device, std::make_shared<ServerTimeProvider>(HttpRequest{}, server));
    }

    // Runs frames (each handing the main loop what has arrived) until the refresh has answered.
    // Returns how many frames that took.
    int FramesUntilAnswered(SecureTime& clock, std::chrono::milliseconds frame = 10ms) {
        int frames = 0;
        // The frame limit ends the loop if no answer comes, and the caller's check of the outcome
        // then fails instead of the test hanging.
        while (clock.IsRefreshing() && frames < 1000) {
            MainThreadQueue::Get().RunPending();
            std::this_thread::sleep_for(frame);
            ++frames;
        }
        return frames;
    }

    // Far behind the 1'600'000'000 the server is set to give, so it is plain which clock a reading
    // came from.
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(1'500'000'000, 0);
    LogCapture log;
};

TEST_F(SecureTimeAgainstLiveopsTest, TheServersClockAnchorsTheSecureTime) {
    test::LiveopsFixture liveops;
    liveops.SetServerTime(1'600'000'000);
    SecureTime clock = MakeClock(liveops.BaseUrl());
    std::optional<bool> outcome;
    clock.Refresh([&](bool ok) { outcome = ok; });
    FramesUntilAnswered(clock);
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(clock.GetLastSecureTime()->UtcSeconds(), 1'600'000'000);
    device->Advance(30);
    EXPECT_EQ(clock.GetCurrentTime().UtcSeconds(), 1'600'000'030);
    // Reading the time sends nothing; the one request is the refresh.
    EXPECT_EQ(liveops.Server().RequestCount(), 1u);
}

TEST_F(SecureTimeAgainstLiveopsTest, AHangingServerIsGivenUpAfterTwoSecondsWhileTheFramesRunOn) {
    test::LiveopsFixture liveops;
    liveops.SetResponseDelay(10s);
    SecureTime clock = MakeClock(liveops.BaseUrl());
    std::optional<bool> outcome;
    const auto start = std::chrono::steady_clock::now();
    clock.Refresh([&](bool ok) { outcome = ok; });
    EXPECT_TRUE(clock.IsRefreshing()) << "the request is sent, not waited for";
    const int frames = FramesUntilAnswered(clock);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(clock.HasServerTime());
    // Frames of 10 ms would give up to about 200 in two seconds; 50 leaves room for a slow
    // machine.
    EXPECT_GT(frames, 50) << "the game kept drawing frames while the server hung";
    // The lower bound shows that the request really waited for its timeout, and the wide upper one
    // allows for scheduling delays.
    EXPECT_GE(seconds, HttpRequest::Timeout - 0.05);
    EXPECT_LT(seconds, HttpRequest::Timeout + 3.0);
    EXPECT_TRUE(log.Contains("HttpRequest error: Error "));
    liveops.SetResponseDelay(0ms);
}

TEST_F(SecureTimeAgainstLiveopsTest, HostileServersEndInAFailedRefresh) {
    for (auto act : {test::HostileHttpServer::Act::ServerError, test::HostileHttpServer::Act::Garbage,
                     test::HostileHttpServer::Act::HugeSizedBody, test::HostileHttpServer::Act::HugeUnsizedBody}) {
        test::HostileHttpServer hostile(act);
        const std::string url = hostile.Url("/time");
        // Drops the five characters of "/time", since MakeClock takes a server address without a
        // path, as BaseUrl() gives it.
        SecureTime clock = MakeClock(url.substr(0, url.size() - 5));
        std::optional<bool> outcome;
        clock.Refresh([&](bool ok) { outcome = ok; });
        FramesUntilAnswered(clock, 1ms);
        EXPECT_EQ(outcome, false) << static_cast<int>(act);
        // The limit is 8 MiB, because socket buffers go on taking bytes for a while after the
        // client has stopped reading.
        EXPECT_LT(hostile.BytesSent(), 8u << 20) << "the client stopped reading long before 100 MB";
    }
}

TEST_F(SecureTimeAgainstLiveopsTest, TheSessionsClockIsMadeOnceAndLogsEachRefresh) {
    test::LiveopsFixture liveops;
    liveops.SetServerTime(1'600'000'000);
    // Must come before Init, which is given no server address and so depends on the setting.
    liveops.UseAsGameServer();
    SecureTimeProvider::Init(HttpRequest{});
    SecureTime* made = SecureTimeProvider::Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SecureTimeProvider::Now().UtcSeconds(), 1'500'000'000) << "the device clock until the server answers";
    // Init has already started a refresh, so there is only its answer to wait for.
    FramesUntilAnswered(*made);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Secure time refreshed. Time is: 09/13/2020 12:26:40"));
    device->Advance(10);
    EXPECT_EQ(SecureTimeProvider::Now().UtcSeconds(), 1'600'000'010);

    liveops.SetResponseDelay(10s);
    // A second Init refreshes the existing clock. This request times out, so the time stays at the
    // first anchor plus the 10 seconds the device was advanced.
    SecureTimeProvider::Init(HttpRequest{});
    EXPECT_EQ(SecureTimeProvider::Get(), made) << "a second battle keeps the clock and its anchor";
    FramesUntilAnswered(*made);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Couldn't refresh secure time."));
    EXPECT_EQ(SecureTimeProvider::Now().UtcSeconds(), 1'600'000'010) << "the old anchor keeps running";
    liveops.SetResponseDelay(0ms);
    // Ends the clock's life, so made must not be used after this line.
    Session::End();
    EXPECT_EQ(SecureTimeProvider::Get(), nullptr) << "a new session starts without server time";
}

}  // namespace
}  // namespace ok
