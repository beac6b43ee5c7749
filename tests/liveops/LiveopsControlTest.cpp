// The test controls of the liveops service: its clock, per-path rules and counts, and the control
// route a separate service offers to loopback peers, which takes only bounded, safe input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <chrono>
#include <string>

#include "LiveopsControl.h"
#include "LiveopsControlRoute.h"
#include "LiveopsFolder.h"
#include "LiveopsRoutes.h"
#include "support/LiveopsFixture.h"
#include "support/RawConnection.h"

namespace ok {
namespace {

// Builds the request in memory, so the route's answers can be checked without a socket.
LiveopsRequest Post(std::string body) { return {"POST", "/control", "application/json", std::move(body)}; }

TEST(LiveopsControl, TheClockMovesFreezesAndRunsOnFromWhereItStood) {
    LiveopsControl control;
    std::int64_t source = 1000;
    // The lambda reads source by reference, so the test moves time by hand and needs no sleeping.
    control.SetTimeSource([&] { return source; });
    control.ShiftTime(-30);
    EXPECT_EQ(control.Now(), 970);
    // Setting the time replaces the earlier shift of -30 instead of adding to it: the clock reads
    // 5000 while source is 1000, and 5007 once source has gained 7.
    control.SetTimeTo(5000);
    source += 7;
    EXPECT_EQ(control.Now(), 5007) << "time at T runs on";
    control.Freeze(42);
    source += 100;
    EXPECT_EQ(control.Now(), 42);
    control.ShiftTime(8);
    EXPECT_EQ(control.Now(), 50) << "a frozen clock moves only when told";
    // The clock resumes from the frozen value, not from the source, which has reached 1107 by now.
    // From 50, five more seconds give 55.
    control.Unfreeze();
    source += 5;
    EXPECT_EQ(control.Now(), 55);
}

TEST(LiveopsControl, TheRouteTakesItsOperationsAndRefusesAnythingElse) {
    LiveopsControl control;
    control.SetTimeSource([] { return std::int64_t{1600000000}; });
    const struct {
        const char* body;
        int status;
    } cases[] = {
        {R"({"op":"time-shift","seconds":-3600})", 200},
        {R"({"op":"answer","path":"/time","status":503,"body":"busy"})", 200},
        {R"({"op":"hang","path":"/okp/event_1.json"})", 200},
        {R"({"op":"reset","path":"/okp/version_android.txt"})", 200},
        {R"({"op":"clear","path":"/okp/version_android.txt"})", 200},
        {R"({"op":"answer","path":"/time","status":99})", 400},
        {R"({"op":"answer","path":"/time","status":"500"})", 400},
        {R"({"op":"answer","path":"time","status":500})", 400},
        {R"({"op":"hang","path":"/a b"})", 400},
        {R"({"op":"hang","path":"/x\r\nHost: evil"})", 400},
        {R"({"op":"hang"})", 400},
        {R"({"op":"time-shift","seconds":1e300})", 400},
        {R"({"op":"time-at","timestamp":9223372036854775807})", 400},
        {R"({"op":"format-disk"})", 400},
        {"not json", 400},
    };
    // The rows run in order on one control, so their effects add up and the checks below see the
    // state they leave. A refused row must change nothing.
    for (const auto& c : cases) EXPECT_EQ(ControlAnswer(control, Post(c.body)).status, c.status) << c.body;
    // Only the shift of -3600 counts; the refused 1e300 shift and the refused largest 64-bit
    // timestamp have left the clock alone.
    EXPECT_EQ(control.Now(), 1600000000 - 3600);
    ASSERT_TRUE(control.RuleFor("/time"));
    // Still the 503 from the accepted row, although later rows tried status 99 and the string
    // "500" on the same path.
    EXPECT_EQ(control.RuleFor("/time")->status, 503);
    EXPECT_EQ(control.RuleFor("/okp/event_1.json")->kind, LiveopsRule::Kind::Hang);
    EXPECT_FALSE(control.RuleFor("/okp/version_android.txt")) << "cleared";

    // The rows left two rules standing, so this loop offers more paths than the table holds and is
    // sure to fill it. A rule for a new path must then be refused, even though the request is well
    // formed.
    for (std::size_t i = 0; i < LiveopsControl::kMostRules; ++i) control.SetRule("/r" + std::to_string(i), {});
    EXPECT_EQ(ControlAnswer(control, Post(R"({"op":"hang","path":"/one-too-many"})")).status, 400);
}

TEST(LiveopsControl, RequestsAreCountedPerPathWithinABound) {
    LiveopsControl control;
    control.Count("/time");
    control.Count("/time");
    control.Count("/okp/event_1.json");
    // Two paths are already held, so 12 of these new ones find no entry of their own. The
    // 1000-character path below comes on top of them.
    for (std::size_t i = 0; i < LiveopsControl::kMostCountedPaths + 10; ++i) control.Count("/p" + std::to_string(i));
    control.Count(std::string(1000, 'x'));
    const auto counts = control.Counts();
    EXPECT_EQ(counts.at("/time"), 2u);
    EXPECT_EQ(counts.at("/okp/event_1.json"), 1u);
    // The one entry above the bound is the shared one, so the table cannot grow with the number of
    // paths requested.
    EXPECT_EQ(counts.size(), LiveopsControl::kMostCountedPaths + 1) << "later paths share one entry";
    EXPECT_GE(counts.at(std::string(LiveopsControl::kOtherPaths)), 11u);
}

TEST(LiveopsControl, OnlyLoopbackPeersReachTheRoute) {
    // The whole 127.x.x.x range counts as loopback, and so does an IPv4 loopback address written
    // in its IPv6-mapped form.
    for (const char* near : {"127.0.0.1", "127.4.5.6", "::1", "::ffff:127.0.0.1"}) EXPECT_TRUE(LiveopsControl::IsLoopbackPeer(near)) << near;
    for (const char* far : {"10.0.0.1", "192.168.1.127", "::ffff:10.0.0.1", "fe80::1", "1127.0.0.1", "?", ""})
        EXPECT_FALSE(LiveopsControl::IsLoopbackPeer(far)) << far;
}

// Sends one request over a connection of its own and returns what arrives before the close,
// waiting up to two seconds.
std::string Ask(int port, const std::string& request) {
    test::RawConnection c(port);
    c.Send(request);
    c.FinishSending();
    return c.ReadUntilClosed(std::chrono::seconds(2));
}

TEST(LiveopsControl, TheRouteIsServedOnlyWhenAskedFor) {
    test::LiveopsFixture plain;
    EXPECT_NE(Ask(plain.Port(), "GET /control HTTP/1.1\r\nHost: x\r\n\r\n").find("404"), std::string::npos);

    LiveopsOptions options;
    // The second server serves the fixture's folder. It is declared after the fixture and so is
    // destroyed first, while that folder's owner still exists.
    options.root = plain.Root();
    options.control = true;
    LiveopsServer server(options);
    ASSERT_TRUE(server.Start());
    const std::string body = R"({"op":"answer","path":"/time","status":500,"body":"down"})";
    const std::string answer = Ask(server.Port(), "POST /control HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                                      std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
    // The rule was set over one connection and takes effect on another, so it belongs to the
    // server and not to the connection.
    EXPECT_NE(Ask(server.Port(), "GET /time HTTP/1.1\r\nHost: x\r\n\r\n").find("500"), std::string::npos);
    const std::string status = Ask(server.Port(), "GET /control HTTP/1.1\r\nHost: x\r\n\r\n");
    // The request for /time is counted even though a rule answered it with 500.
    EXPECT_NE(status.find(R"("/time":1)"), std::string::npos) << "counted, the control itself not: " << status;
}

}  // namespace
}  // namespace ok
