/*
 * Checks the HTTP client against a local fixture server: ordinary answers, errors, the body limit,
 * time-outs and shutdown. Workers carry out the requests, and the callbacks wait in
 * MainThreadQueue until RunPending runs them, so a test sends, waits for idle and then drains the
 * queue, in that order. Fetch bundles those steps for a single request, while the tests of several
 * requests spell them out to check timing or the state in between. The last test swaps the
 * process-wide client for a fake and resets it.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using namespace std::chrono_literals;

// A loopback port that nothing listens on.
int ClosedPort() {
    // The port is left at zero, so bind lets the system pick a free one and getsockname reads back
    // which it was. Closing the socket leaves that port without a listener, and a connection to it
    // is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Has to hold the buffer's size before the call, as getsockname reads it as well as writing
    // it.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and has to be turned round for use in a URL.
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    // Drops callbacks left over from another test, which would otherwise be run and counted here.
    void SetUp() override { MainThreadQueue::Get().Clear(); }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    // Sends one request and plays the main loop until its answer came.
    HttpResult Fetch(HttpRequestOptions options) {
        // A list rather than a single result, so that a callback run twice shows up as a size of
        // 2. If none ran, an empty result is returned and the test carries on to its own checks.
        std::vector<HttpResult> answers;
        client.Send(options, [&](const HttpResult& r) { answers.push_back(r); });
        client.WaitIdle();
        MainThreadQueue::Get().RunPending();
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? HttpResult{} : answers[0];
    }
    static HttpRequestOptions Get(std::string url, double timeout = 2.0) {
        HttpRequestOptions s;
        s.url = std::move(url);
        s.timeoutSeconds = timeout;
        return s;
    }

    test::LiveopsFixture server;
    // Declared after the server and therefore destroyed before it, so the client is gone before
    // the server it talks to.
    HttpClient client{4};
};

TEST_F(HttpClientTest, GetReturnsBodyStatusAndHeaders) {
    // The leading space and the newline are there to show that the body arrives untrimmed.
    server.WriteFile("okp/version_android.txt", " 42\n");
    HttpResult r = Fetch(Get(server.Url("/okp/version_android.txt")));
    EXPECT_TRUE(r.Ok());
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, " 42\n");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.headers["Content-Type"], "text/plain; charset=utf-8");
}

TEST_F(HttpClientTest, PostSendsItsBody) {
    server.WriteFile("configs/balance_a.json", R"({"name":"A"})");
    HttpRequestOptions options = Get(server.Url("/okp/get_config_file.php"));
    options.method = "POST";
    // The id names the file written above, configs/balance_a.json, so getting that content back
    // shows that the body reached the server.
    options.body = R"({"id":"balance_a"})";
    HttpResult r = Fetch(options);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.body, R"({"name":"A"})");
}

TEST_F(HttpClientTest, AnHttpErrorComesWithItsStatusLineAndBody) {
    HttpResult r = Fetch(Get(server.Url("/okp/event_1.json")));
    EXPECT_FALSE(r.Ok());
    // A 404 is still an answer: the network flag stays false, and status, status line and body are
    // all filled in.
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(r.body, "Not found.");
}

TEST_F(HttpClientTest, FailuresWithoutAnAnswerAreNetworkErrors) {
    // Covers a refused connection, two bad addresses and an unsupported method. In the third case
    // the newline would begin a header line of its own if the address were copied into the
    // request, so the client has to reject it.
    struct Case {
        HttpRequestOptions options;
        const char* error;
    } cases[] = {
        {Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/time"), "Cannot connect to destination host"},
        {Get("not a url"), "Invalid URL: only http:// and https:// addresses are supported"},
        {Get("http://127.0.0.1:1/x\nHost: evil"), "Invalid URL: the address holds a space or control character"},
        {[&] {
             auto s = Get(server.Url("/time"));
             s.method = "DELETE";
             return s;
         }(),
         "Unsupported method DELETE"},
    };
    for (auto& c : cases) {
        HttpResult r = Fetch(c.options);
        EXPECT_TRUE(r.networkError) << c.options.url;
        EXPECT_FALSE(r.Ok()) << c.options.url;
        // No status line was received, so the status stays 0.
        EXPECT_EQ(r.status, 0) << c.options.url;
        EXPECT_EQ(r.error, c.error) << c.options.url;
    }
}

TEST_F(HttpClientTest, AnAnswerLongerThanTheLimitIsCutOff) {
    server.WriteFile("okp/exact.txt", std::string(1000, 'a'));
    server.WriteFile("okp/over.txt", std::string(1001, 'b'));
    server.WriteFile("okp/huge.txt", std::string(3u << 20, 'c'));
    // The limit is inclusive: 1000 bytes pass a limit of 1000, while 1001 do not. The last case
    // sets 3 MiB against a limit of 1 MiB.
    struct Case {
        const char* path;
        std::size_t limit;
        bool ok;
    } cases[] = {{"/okp/exact.txt", 1000, true}, {"/okp/over.txt", 1000, false}, {"/okp/huge.txt", 1u << 20, false}};
    for (const Case& c : cases) {
        HttpRequestOptions options = Get(server.Url(c.path));
        options.maxBodyBytes = c.limit;
        HttpResult r = Fetch(options);
        EXPECT_EQ(r.Ok(), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(r.body.size(), c.limit);
        } else {
            EXPECT_TRUE(r.networkError) << c.path;
            // What was read before the limit is thrown away, so a caller never gets a truncated
            // body.
            EXPECT_TRUE(r.body.empty()) << c.path;
            EXPECT_EQ(r.error, "Response too large (more than " + std::to_string(c.limit) + " bytes)");
        }
    }
}

TEST_F(HttpClientTest, ASlowServerTimesOutOnTimeAndTheOtherWorkersCarryOn) {
    // The delay is ten times the request's 0.3 s and twice the 1.5 s bound below, so a client that
    // waited for the server would fail.
    server.SetResponseDelay(3s);
    auto start = std::chrono::steady_clock::now();
    std::vector<HttpResult> answers;
    for (int i = 0; i < 3; ++i) client.Send(Get(server.Url("/time"), 0.3), [&](const HttpResult& r) { answers.push_back(r); });
    client.WaitIdle();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    MainThreadQueue::Get().RunPending();
    ASSERT_EQ(answers.size(), 3u);
    for (auto& r : answers) {
        EXPECT_TRUE(r.networkError);
        EXPECT_EQ(r.error, "Request timeout");
    }
    EXPECT_GE(elapsed, 0.3);
    EXPECT_LT(elapsed, 1.5) << "three requests on four workers run side by side";
}

TEST_F(HttpClientTest, AnswersRunOnlyOnTheMainLoopExactlyOnceEach) {
    server.SetResponseDelay(20ms);
    const auto mainThread = std::this_thread::get_id();
    constexpr int kRequests = 24;  // more than the workers, so the queue is exercised
    std::vector<int> calls(kRequests, 0);
    bool offMain = false;
    for (int i = 0; i < kRequests; ++i) {
        // Every third request, 8 of the 24, goes to a closed port, so failures are held to the
        // same rule as answers.
        std::string url = i % 3 == 2 ? "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/" : server.Url("/time");
        client.Send(Get(url), [&, i](const HttpResult&) {
            ++calls[i];
            offMain |= std::this_thread::get_id() != mainThread;
        });
    }
    client.WaitIdle();
    for (int c : calls) EXPECT_EQ(c, 0) << "nothing runs before the main loop drains the queue";
    EXPECT_EQ(MainThreadQueue::Get().PendingCount(), static_cast<std::size_t>(kRequests));
    // RunPending returns how many callbacks it ran; the second call returning 0 shows that none
    // was queued twice.
    EXPECT_EQ(MainThreadQueue::Get().RunPending(), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(MainThreadQueue::Get().RunPending(), 0u);
    for (int c : calls) EXPECT_EQ(c, 1);
    EXPECT_FALSE(offMain);
}

TEST_F(HttpClientTest, ShuttingDownCutsOffAndAnswersEverythingQuickly) {
    server.SetResponseDelay(10s);
    // Declared outside the block because the callbacks write to them after the client has been
    // destroyed.
    int aborted = 0, other = 0;
    auto start = std::chrono::steady_clock::now();
    {
        // Leaving this block destroys the client, and that is the shutdown under test. Neither the
        // server's 10 s delay nor the 30 s time-out can end a request within the 2 s bound, so the
        // destructor has to cut them off.
        HttpClient shortLived(2);
        for (int i = 0; i < 5; ++i)
            shortLived.Send(Get(server.Url("/time"), 30), [&](const HttpResult& r) {
                (r.networkError && r.error == "Request aborted" ? aborted : other)++;
            });
        std::this_thread::sleep_for(100ms);  // two in flight, three queued
    }
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The answers outlive their client: they wait in the process-wide queue until this call.
    MainThreadQueue::Get().RunPending();
    EXPECT_EQ(aborted, 5);
    EXPECT_EQ(other, 0);
    EXPECT_LT(elapsed, 2.0);
}

TEST(HttpClientProcessTest, TheProcessClientCanBeSwappedForAFake) {
    // Counts requests and never calls back, so nothing goes out on the network.
    struct Fake : IHttpClient {
        int sent = 0;
        void Send(const HttpRequestOptions&, Callback) override { ++sent; }
        void WaitIdle() override {}
    };
    auto fake = std::make_shared<Fake>();
    HttpClient::Set(fake);
    // Empty options and a null callback will do only because the fake looks at neither.
    HttpClient::Get().Send({}, nullptr);
    EXPECT_EQ(fake->sent, 1);
    // Passing null makes Get return a real HttpClient again. Without it, later users in this
    // process would still get the fake.
    HttpClient::Set(nullptr);
    EXPECT_EQ(dynamic_cast<HttpClient*>(&HttpClient::Get()) != nullptr, true);
}

}  // namespace
}  // namespace ok
