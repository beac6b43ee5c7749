// The secure clock against a time server that misbehaves in every way the fixture's control can
// make it: each ends in a failed refresh (no anchor, the device clock stands in) and no frame of
// the main loop ever waits for the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "config/HttpRequest.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/LiveopsFixture.h"
#include "time/SecureTime.h"
#include "time/ServerTimeProvider.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Outcome {
    std::optional<bool> refreshed;
    Clock::duration worstFrame{};
};

// Frames of the main loop (each runs what the network handed back) until the refresh is told.
Outcome RefreshAgainst(test::LiveopsFixture& server) {
    auto device = std::make_shared<ManualLocalTimeProvider>();
    SecureTime clock(device, std::make_shared<ServerTimeProvider>(HttpRequest{}, server.BaseUrl()));
    Outcome out;
    clock.Refresh([&](bool refreshed) { out.refreshed = refreshed; });
    const auto giveUp = Clock::now() + 10s;
    while (!out.refreshed && Clock::now() < giveUp) {
        const auto start = Clock::now();
        MainThreadQueue::Get().RunPending();
        out.worstFrame = std::max(out.worstFrame, Clock::now() - start);
        std::this_thread::sleep_for(5ms);
    }
    if (out.refreshed && !*out.refreshed) {
        EXPECT_FALSE(clock.HasServerTime());
        EXPECT_EQ(clock.GetCurrentTime().UtcSeconds(), device->GetTime().UtcSeconds()) << "the device clock stands in";
    }
    return out;
}

TEST(HostileTimeServer, EveryBadAnswerEndsInAFailedRefreshWithoutBlockingAFrame) {
    test::LiveopsFixture server;
    const struct {
        const char* what;
        LiveopsRule rule;
    } cases[] = {
        {"hangs", {LiveopsRule::Kind::Hang, 200, ""}},
        {"resets the connection", {LiveopsRule::Kind::Reset, 200, ""}},
        {"500 with a body", {LiveopsRule::Kind::Answer, 500, "Internal trouble."}},
        {"garbage", {LiveopsRule::Kind::Answer, 200, "abc"}},
        {"an empty body", {LiveopsRule::Kind::Answer, 200, ""}},
        {"a string timestamp", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":"x"})"}},
        {"a float", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":1600000000.5})"}},
        {"zero", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":0})"}},
        {"a negative timestamp", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":-1})"}},
        {"2^31", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":2147483648})"}},
        {"the far future", {LiveopsRule::Kind::Answer, 200, R"({"version":1,"timestamp":99999999999999})"}},
        {"a 100 MB body", {LiveopsRule::Kind::Answer, 200, std::string(100u << 20, '7')}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        server.Server().Control().SetRule("/time", c.rule);
        const Outcome out = RefreshAgainst(server);
        ASSERT_TRUE(out.refreshed.has_value()) << c.what << ": the refresh was never answered";
        EXPECT_FALSE(*out.refreshed) << c.what;
        // A frame that waited for the network would take the 2 s time-out; a busy machine, not more than this.
        EXPECT_LT(out.worstFrame, 100ms) << c.what;
    }
    server.Server().Control().ClearRules();
    const Outcome fine = RefreshAgainst(server);
    EXPECT_TRUE(fine.refreshed.value_or(false)) << "the same service answering properly gives an anchor";
}

TEST(HostileTimeServer, ARefusedConnectionFailsAtOnceAndTheServiceComesBackOnItsPort) {
    test::LiveopsFixture server;
    const int port = server.Port();
    server.Server().SetRefusing(true);
    const auto start = Clock::now();
    const Outcome refused = RefreshAgainst(server);
    EXPECT_FALSE(refused.refreshed.value_or(true));
    EXPECT_LT(Clock::now() - start, 1s) << "refused, not timed out";
    server.Server().SetRefusing(false);
    EXPECT_EQ(server.Port(), port);
    EXPECT_TRUE(RefreshAgainst(server).refreshed.value_or(false));
    EXPECT_EQ(server.Server().Control().CountOf("/time"), 1u) << "a refused connection never reached it";
}

}  // namespace
}  // namespace ok
