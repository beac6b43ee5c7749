#include "config/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "config/HttpTestSupport.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using namespace std::chrono_literals;

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Get().Clear(); }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    std::vector<HttpResponse> Send(const std::string& url, const std::optional<std::string>& postData = std::nullopt) {
        std::vector<HttpResponse> answers;
        HttpRequest().SendRequest(url, postData, [&](const HttpResponse& r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "answers come from the main loop";
        test::PumpHttp();
        return answers;
    }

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

    const auto posted = Send(server.Url("/okp/get_config_file.php"), std::string(R"({"id":"alpha"})"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Success);
    EXPECT_EQ(posted[0].Data, "{\"name\":\"Alpha\"}");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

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
        log.Clear();
        const auto answers = Send(c.url);
        ASSERT_EQ(answers.size(), 1u) << c.url;
        EXPECT_FALSE(answers[0].Success) << c.url;
        EXPECT_FALSE(answers[0].Data) << c.url;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.url;
    }
}

TEST_F(HttpRequestTest, ACallerCapsTheAnswerItExpects) {
    server.WriteFile("okp/version_android.txt", std::string(HttpRequest::kSmallAnswer + 1, '7'));
    std::vector<HttpResponse> answers;
    HttpRequest().SendRequest(server.Url("/okp/version_android.txt"), std::nullopt,
                              [&](const HttpResponse& r) { answers.push_back(r); }, HttpRequest::kSmallAnswer);
    test::PumpHttp();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Success);
    EXPECT_TRUE(log.Has(LogLevel::Error, "HttpRequest error: Error Response too large (more than 16384 bytes), message: "));
    EXPECT_EQ(Send(server.Url("/okp/version_android.txt"))[0].Data->size(), HttpRequest::kSmallAnswer + 1)
        << "the generic cap still takes it";
}

TEST_F(HttpRequestTest, AStalledServerIsGivenUpOnAfterTwoSeconds) {
    server.SetResponseDelay(6s);
    const auto start = std::chrono::steady_clock::now();
    const auto answers = Send(server.Url("/time"));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Success);
    EXPECT_GE(elapsed, 1.9);
    EXPECT_LT(elapsed, 3.5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "HttpRequest error: Error Request timeout, message: "));
}

TEST_F(HttpRequestTest, TheAnswerArrivesEvenWhenTheSenderIsGone) {
    int calls = 0;
    {
        HttpRequest shortLived;
        shortLived.SendRequest(server.Url("/time"), std::nullopt, [&](const HttpResponse& r) {
            ++calls;
            EXPECT_TRUE(r.Success);
        });
    }
    test::PumpHttp();
    MainThreadQueue::Get().RunPending();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ok
