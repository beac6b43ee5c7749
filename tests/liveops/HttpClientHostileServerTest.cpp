// The game's HTTP client against servers that hang, fail, talk nonsense or never stop sending:
// each request still gets its one answer on time, and memory stays within the client's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/HostileHttpServer.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
using test::HostileHttpServer;
using Act = HostileHttpServer::Act;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The default cap is read from a default-constructed options object, so it follows the client's
// own default.
HttpRequestOptions Get(std::string url, double timeout = 2.0, std::size_t maxBody = HttpRequestOptions{}.maxBodyBytes) {
    HttpRequestOptions o;
    o.url = std::move(url);
    o.timeoutSeconds = timeout;
    o.maxBodyBytes = maxBody;
    return o;
}

// The main-thread queue is shared by the whole process. Clearing it on both sides of a test keeps
// a leftover callback from running later, when the locals it refers to are gone.
class HttpClientHostileServerTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Get().Clear(); }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    // Every request sent, played through the main loop; each answer once, in the order they came.
    std::vector<HttpResult> Run(HttpClient& client, const std::vector<HttpRequestOptions>& requests) {
        std::vector<HttpResult> answers;
        std::vector<int> calls(requests.size(), 0);
        // Each callback takes its index by value, for its own counter, and everything else by
        // reference, so all of them must have run before Run returns.
        for (std::size_t i = 0; i < requests.size(); ++i)
            client.Send(requests[i], [&, i](const HttpResult& r) {
                ++calls[i];
                answers.push_back(r);
            });
        // The order matters: WaitIdle lets the workers finish and hand over their answers, then
        // RunPending runs the callbacks on this thread. Draining first could miss answers still on
        // their way.
        client.WaitIdle();
        MainThreadQueue::Get().RunPending();
        for (int c : calls) EXPECT_EQ(c, 1);
        return answers;
    }

    // Collects what is logged during the test; the full-queue test counts its errors.
    LogCapture log;
};

TEST_F(HttpClientHostileServerTest, EachHostileServerGetsOneBoundedAnswer) {
    // Only the 500 case is not a network error, because a complete HTTP answer did arrive. The
    // default cap is 33554432 bytes, or 32 MiB, while the bound on bytes sent below is 16 MiB, so
    // a client that read the sized body up to the cap before refusing it would fail.
    constexpr std::size_t kDefaultCap = HttpRequestOptions{}.maxBodyBytes;
    struct Case {
        Act act;
        std::size_t maxBody;
        bool networkError;
        const char* error;
    } cases[] = {
        {Act::Hang, kDefaultCap, true, "Request timeout"},
        {Act::ServerError, kDefaultCap, false, "HTTP/1.1 500 Internal Server Error"},
        {Act::Garbage, kDefaultCap, true, "Invalid response (malformed message)"},
        {Act::HugeSizedBody, kDefaultCap, true, "Response too large (more than 33554432 bytes)"},
        {Act::HugeUnsizedBody, 4096, true, "Response too large (more than 4096 bytes)"},
        {Act::HeaderFlood, kDefaultCap, true, "Invalid response (too many headers)"},
        {Act::EndlessHeader, kDefaultCap, true, "Invalid response (headers too large)"},
    };
    for (const Case& c : cases) {
        // A new server and client for each case, so the byte count and the timing belong to that
        // case alone.
        HostileHttpServer server(c.act);
        HttpClient client(2);
        const auto start = Clock::now();
        auto answers = Run(client, {Get(server.Url("/time"), 0.3, c.maxBody)});
        const double took = SecondsSince(start);
        ASSERT_EQ(answers.size(), 1u);
        const std::string what = c.error;
        EXPECT_EQ(answers[0].networkError, c.networkError) << what;
        EXPECT_EQ(answers[0].error, c.error) << what;
        EXPECT_FALSE(answers[0].Ok()) << what;
        EXPECT_LT(took, 1.0) << what;
        // Only the hanging server has to use up its whole 0.3 s; the other cases may end sooner.
        if (c.act == Act::Hang) {
            EXPECT_GE(took, 0.3);
        }
        if (c.act == Act::ServerError) {
            EXPECT_EQ(answers[0].body, "oops!");
        }
        // What the client let in before it hung up, socket buffers included: far from the
        // gigabytes a server can offer.
        EXPECT_LT(server.BytesSent(), 16u << 20) << what;
    }
}

TEST_F(HttpClientHostileServerTest, TimesFromTheFarFutureOrBeforeNineteenSeventyAreDeliveredAsSent) {
    // The client hands the body over without judging the time in it, so a value no clock would
    // accept still counts as a good answer here.
    for (const char* body : {R"({"version":1,"timestamp":99999999999999})", R"({"version":1,"timestamp":-86400})"}) {
        // The announced length has to match the body exactly: 32 bytes for the negative timestamp.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                   std::to_string(std::string_view(body).size()) + "\r\n\r\n" + body;
        HostileHttpServer server(Act::Scripted, answer);
        HttpClient client(1);
        auto answers = Run(client, {Get(server.Url("/time"), 2.0, 4096)});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].Ok()) << body;
        EXPECT_EQ(answers[0].body, body);
    }
    // A time answer that is far longer than any time answer is cut off by the request's own cap.
    HostileHttpServer padded(Act::Scripted, "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(1000000, ' '));
    HttpClient client(1);
    auto answers = Run(client, {Get(padded.Url("/time"), 2.0, 4096)});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, "Response too large (more than 4096 bytes)");
}

TEST_F(HttpClientHostileServerTest, ChunkedAndRedirectedAnswersAreReadWithinTheSameLimits) {
    // Two chunks, 3 bytes " 42" and 1 byte newline, join into a 4-byte body. The extension after
    // the semicolon is dropped, the zero chunk ends the body, and T follows as a trailer.
    HostileHttpServer chunked(Act::Scripted,
                              "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n 42\r\n1;x=y\r\n\n\r\n0\r\nT: 1\r\n\r\n");
    // The chunk size is 2^64 - 1, the largest 64-bit number. Adding even 1 to it in 64 bits wraps
    // to zero, so the limit has to hold without trusting such a sum.
    HostileHttpServer tooLong(Act::Scripted, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\n");
    // Needs the chunked server to exist already, since its address goes into the Location header.
    HostileHttpServer redirect(Act::Scripted, "HTTP/1.1 302 Found\r\nLocation: " + chunked.Url("/v") + "\r\nContent-Length: 0\r\n\r\n");
    // Promises 10 bytes and sends 5, so the short body must be reported as an error and not
    // delivered as complete.
    HostileHttpServer cut(Act::Scripted, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345");
    HttpClient client(4);
    auto answers = Run(client, {Get(redirect.Url("/okp/version_android.txt"), 2.0, 4096)});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].Ok());
    EXPECT_EQ(answers[0].body, " 42\n");
    EXPECT_EQ(answers[0].headers.count("T"), 0u) << "trailers are not headers";
    answers = Run(client, {Get(tooLong.Url("/x"), 2.0, 4096), Get(cut.Url("/x"))});
    ASSERT_EQ(answers.size(), 2u);
    for (auto& r : answers) EXPECT_TRUE(r.networkError);
    // The two requests run on separate workers and may finish in either order, so the errors are
    // sorted before they are compared.
    std::vector<std::string> errors{answers[0].error, answers[1].error};
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid response (connection closed mid-message)",
                                                "Response too large (more than 4096 bytes)"}));
}

TEST_F(HttpClientHostileServerTest, DeadlinesRunFromSubmissionNotFromWhenAWorkerIsFree) {
    HostileHttpServer server(Act::Hang);
    HttpClient client(1);
    const auto start = Clock::now();
    // If each deadline began when the single worker picked its request up, four would take 4 x 0.3
    // = 1.2 s, well past the 0.8 s bound.
    auto answers = Run(client, std::vector<HttpRequestOptions>(4, Get(server.Url("/time"), 0.3)));
    const double took = SecondsSince(start);
    ASSERT_EQ(answers.size(), 4u);
    for (auto& r : answers) EXPECT_EQ(r.error, "Request timeout");
    EXPECT_GE(took, 0.3);
    EXPECT_LT(took, 0.8) << "four requests on one worker, all due at the same moment";
}

TEST_F(HttpClientHostileServerTest, AFullQueueRefusesWithALoggedError) {
    HostileHttpServer server(Act::Hang);
    // One worker, and room for three waiting requests.
    HttpClient client(1, 3);
    std::vector<HttpRequestOptions> requests(6, Get(server.Url("/time"), 0.3));
    std::vector<HttpResult> answers;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        client.Send(requests[i], [&](const HttpResult& r) { answers.push_back(r); });
        // Without this pause the first request might still hold a queue place when the others
        // arrive. With it, one is in flight, three of the remaining five wait and two are refused.
        if (i == 0) std::this_thread::sleep_for(50ms);  // the first is in flight, not queued
    }
    client.WaitIdle();
    MainThreadQueue::Get().RunPending();
    // Refused requests are answered through their callback as well, so all six report back.
    ASSERT_EQ(answers.size(), 6u);
    int full = 0, timedOut = 0;
    for (auto& r : answers) {
        if (r.error == "Request queue full") ++full;
        if (r.error == "Request timeout") ++timedOut;
    }
    EXPECT_EQ(full, 2);
    // The one in flight plus the three that waited.
    EXPECT_EQ(timedOut, 4);
    // One error line for each refusal; the four time-outs must not log at this level, or the count
    // would be off.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("HTTP request refused: 3 requests already waiting (http://127.0.0.1:"));
}

}  // namespace
}  // namespace ok
