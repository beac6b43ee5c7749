/*
 * Drives HttpRequest against the fixture's server and checks what the caller gets back and what
 * lands in the log. A test prepares a file, rule or delay on the server and sends a request. It
 * then calls PumpHttp, which waits for the client and runs the main-thread queue, where the
 * callback fires. Callbacks write into the test's local variables, so the pump must come before
 * the results are read and before those variables go out of scope.
 */
#include "config/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "config/HttpTestSupport.h"
#include "config/LiveopsEndpoints.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using namespace std::chrono_literals;

class HttpRequestTest : public ::testing::Test {
protected:
    // The queue is a process-wide singleton. Emptying it on both sides of a test keeps a callback
    // left over from one test from running in the next, where the locals it captured by reference
    // no longer exist.
    void SetUp() override { MainThreadQueue::Get().Clear(); }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    // Returns all the answers received rather than the last one, so a test can tell no answer, one
    // answer and a repeated answer apart. The emptiness check must stay ahead of the pump: it
    // shows that the callback did not run inside SendRequest.
    std::vector<HttpResponse> Send(const std::string& url, const std::optional<std::string>& postData = std::nullopt) {
        std::vector<HttpResponse> answers;
        HttpRequest().SendRequest(url, postData, [&](const HttpResponse& r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "answers come from the main loop";
        test::PumpHttp();
        return answers;
    }

    // Declared before the server, so capturing starts before the fixture is built and ends after
    // it is destroyed.
    LogCapture log;
    test::LiveopsFixture server;
};

TEST_F(HttpRequestTest, AGetOrAPostAnswersOnceWithTheBody) {
    server.WriteFile("okp/version_android.txt", "17\n");
    server.WriteFile("configs/alpha.json", "{\"name\":\"Alpha\"}");
    const auto got = Send(server.Url("/okp/version_android.txt"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].Success);
    EXPECT_EQ(got[0].Data, "17\n");

    // The id in the posted body selects configs/alpha.json, written above, so the reply shows that
    // the body reached the server.
    const auto posted = Send(server.Url("/okp/get_config_file.php"), std::string(R"({"id":"alpha"})"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Success);
    EXPECT_EQ(posted[0].Data, "{\"name\":\"Alpha\"}");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Covers a reply with an error status, a refused connection and an unsupported scheme. The text
// after "message: " is the response body, so it is empty in the two cases where no server replied.
TEST_F(HttpRequestTest, FailuresAnswerOnceWithoutDataAndLogTheErrorAndBody) {
    struct Case {
        std::string url;
        const char* error;
    } cases[] = {
        {server.Url("/okp/event_1.json"), "HttpRequest error: Error HTTP/1.1 404 Not Found, message: Not found."},
        {"http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/time",
         "HttpRequest error: Error Cannot connect to destination host, message: "},
        {"ftp://example.test/time",
         "HttpRequest error: Error Invalid URL: only http:// and https:// addresses are supported, message: "},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier case could satisfy the check for the current
        // one.
        log.Clear();
        const auto answers = Send(c.url);
        ASSERT_EQ(answers.size(), 1u) << c.url;
        EXPECT_FALSE(answers[0].Success) << c.url;
        EXPECT_FALSE(answers[0].Data) << c.url;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.url;
    }
}

TEST_F(HttpRequestTest, EachPathOfTheServiceHasItsOwnAnswerCapUnlessTheCallerNamesOne) {
    // The answers come from the service's control, which serves any size it is told to.
    const struct {
        const char* path;
        std::size_t cap;
    } cases[] = {
        {"/time", 4 * 1024},
        {"/okp/version_android.txt", 1024},
        {"/okp/event_1.json", 64 * 1024},
        {"/okp/event_1.png", 4u << 20},
        {"/somewhere/else", 1024},
    };
    // Tests both sides of each limit: for /time, 4096 bytes must be accepted and 4097 refused.
    for (const auto& c : cases) {
        EXPECT_EQ(liveops::AnswerCapFor(c.path), c.cap) << c.path;
        server.Server().Control().SetRule(c.path, {LiveopsRule::Kind::Answer, 200, std::string(c.cap, '7')});
        const auto fits = Send(server.Url(c.path));
        ASSERT_EQ(fits.size(), 1u) << c.path;
        EXPECT_TRUE(fits[0].Success) << c.path << ": exactly the cap is taken";
        log.Clear();
        server.Server().Control().SetRule(c.path, {LiveopsRule::Kind::Answer, 200, std::string(c.cap + 1, '7')});
        // The rule and the cap are both tied to the bare path, so the added query also checks that
        // it does not change which cap applies.
        const auto over = Send(server.Url(std::string(c.path) + "?x=1"));
        ASSERT_EQ(over.size(), 1u) << c.path;
        EXPECT_FALSE(over[0].Success) << c.path << ": one byte more is not";
        EXPECT_TRUE(log.Has(LogLevel::Error, "HttpRequest error: Error Response too large (more than " + std::to_string(c.cap) +
                                                 " bytes), message: "))
            << c.path;
    }
    std::vector<HttpResponse> answers;
    // Calls SendRequest directly because the Send helper has no parameter for a cap.
    HttpRequest().SendRequest(server.Url("/time"), std::nullopt, [&](const HttpResponse& r) { answers.push_back(r); },
                              HttpRequest::kSmallAnswer);
    test::PumpHttp();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].Success) << "a cap the caller names wins";
}

TEST_F(HttpRequestTest, AStalledServerIsGivenUpOnAfterTwoSeconds) {
    server.SetResponseDelay(6s);
    const auto start = std::chrono::steady_clock::now();
    const auto answers = Send(server.Url("/time"));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Success);
    // The lower bound shows that the request really waited for its limit. The upper one shows that
    // it did not sit out the server's 6 s delay, with slack for a slow machine.
    EXPECT_GE(elapsed, 1.9);
    EXPECT_LT(elapsed, 3.5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "HttpRequest error: Error Request timeout, message: "));
}

TEST_F(HttpRequestTest, TheAnswerArrivesEvenWhenTheSenderIsGone) {
    int calls = 0;
    {
        // Destroyed at the closing brace, before the pump delivers anything. The counter lives in
        // the outer scope, so the callback can still write to it.
        HttpRequest shortLived;
        shortLived.SendRequest(server.Url("/time"), std::nullopt, [&](const HttpResponse& r) {
            ++calls;
            EXPECT_TRUE(r.Success);
        });
    }
    test::PumpHttp();
    // A second run of the queue would expose a duplicate answer that was posted late.
    MainThreadQueue::Get().RunPending();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ok
