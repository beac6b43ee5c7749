/*
 * Tests fetching the list of balance documents and single documents, at two levels. The first
 * fixture talks to a live local server and has to pump the HTTP queue before answers arrive; it
 * covers content, error statuses, an unreachable host and timeouts. The second swaps in a scripted
 * client that records requests and answers within the call, so it can check exact request contents
 * and feed malformed replies without waiting. In both, a failure reaches the callback as an empty
 * optional and its reason goes to the log, so tests check both.
 */
#include "config/CloudGameConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDocuments.h"
#include "config/ConfigSandbox.h"
#include "config/HttpRequest.h"
#include "config/HttpTestSupport.h"
#include "platform/AppSettings.h"
#include "platform/IHttpClient.h"
#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class CloudGameConfigTest : public ::testing::Test {
protected:
    // The main thread queue is shared by the whole process, so it is emptied before and after each
    // test; a callback left in it could otherwise run in a later test, after the locals it
    // captured are gone.
    void SetUp() override {
        MainThreadQueue::Get().Clear();
        server.UseAsGameServer();
    }
    void TearDown() override { MainThreadQueue::Get().Clear(); }

    // Collects answers in a vector rather than a single optional, so a callback that never runs or
    // runs twice shows up in the size. The callback writes to a local by reference, so the pump
    // has to deliver the answer before this returns.
    std::vector<std::optional<ConfigListResponse>> FetchList() {
        std::vector<std::optional<ConfigListResponse>> answers;
        cloud.GetGameConfigList([&](std::optional<ConfigListResponse> list) { answers.push_back(std::move(list)); });
        EXPECT_TRUE(answers.empty()) << "answers come from the main loop";
        test::PumpHttp();
        return answers;
    }
    std::vector<std::optional<std::string>> FetchFile(const std::string& id) {
        std::vector<std::optional<std::string>> answers;
        cloud.GetGameConfigFile(id, [&](std::optional<std::string> text) { answers.push_back(std::move(text)); });
        test::PumpHttp();
        return answers;
    }

    test::ConfigSandbox sandbox;
    test::LiveopsFixture server;
    CloudGameConfig cloud;
};

TEST_F(CloudGameConfigTest, ListsTheDocumentsTheServerOffers) {
    server.WriteFile("configs/alpha.json", test::Text(test::ValidDocument("Alpha", 1'700'000'000)));
    server.WriteFile("configs/beta_2.json", test::Text(test::ValidDocument("Beta two", 1'700'000'500)));
    const auto answers = FetchList();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    ASSERT_EQ(answers[0]->configs.size(), 2u);
    EXPECT_EQ(answers[0]->configs[0].id, "alpha");
    EXPECT_EQ(answers[0]->configs[0].name, "Alpha");
    EXPECT_EQ(answers[0]->configs[0].timestamp, 1'700'000'000);
    EXPECT_EQ(answers[0]->configs[1].id, "beta_2");
    EXPECT_EQ(answers[0]->configs[1].name, "Beta two");
    EXPECT_EQ(answers[0]->configs[1].timestamp, 1'700'000'500);
}

TEST_F(CloudGameConfigTest, DownloadsADocumentByteForByte) {
    // The odd spacing, the final newline and the two-byte UTF-8 character would not all survive
    // parsing and writing the JSON again, so equality shows the text is passed through untouched.
    const std::string text = "{\n  \"name\": \"Alpha\",\n  \"note\": \"caf\xC3\xA9\"\n}\n";
    server.WriteFile("configs/alpha.json", text);
    const auto answers = FetchFile("alpha");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], text);
}

TEST_F(CloudGameConfigTest, ServerErrorsGiveNoAnswerAndAreLogged) {
    const auto missing = FetchFile("nothing_here");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0]);
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "HTTP/1.1 404 Not Found"));

    // An id that climbs out of the document folder is turned down by the server with 400, unlike
    // the well-formed but unknown id above, which gets 404.
    const auto refused = FetchFile("../../etc/passwd");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(refused[0]);
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "HTTP/1.1 400 Bad Request"));

    // Nothing listens on this port, so the request fails before any HTTP status exists and the log
    // carries the connection error in its place.
    AppSettings::Get().server = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort());
    sandbox.Logs().Clear();
    const auto list = FetchList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0]);
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Request error: Error Cannot connect to destination host, message: "));
    const auto file = FetchFile("alpha");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_FALSE(file[0]);
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Cannot connect to destination host"));
}

// Both requests are started before the single pump, so their waits overlap. With a limit of 5
// seconds each they end together at about 5; one after the other they would need about 10 and
// break the upper bound of 7. The server's delay of 9 seconds is also past that bound, so a late
// reply cannot pass for a timeout.
TEST_F(CloudGameConfigTest, AStalledServerIsGivenUpOnAfterFiveSeconds) {
    server.WriteFile("configs/alpha.json", "{}");
    server.SetResponseDelay(9s);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::optional<ConfigListResponse>> lists;
    std::vector<std::optional<std::string>> files;
    cloud.GetGameConfigList([&](std::optional<ConfigListResponse> list) { lists.push_back(std::move(list)); });
    cloud.GetGameConfigFile("alpha", [&](std::optional<std::string> text) { files.push_back(std::move(text)); });
    test::PumpHttp();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(lists[0]);
    EXPECT_FALSE(files[0]);
    // Slightly under 5 seconds, to leave room for timer granularity.
    EXPECT_GE(elapsed, 4.9);
    EXPECT_LT(elapsed, 7.0);
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Request error: Error Request timeout, message: "));
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, "Request timeout"));
}

// The requests as they leave the game, and the server's answers as the game takes them.
class CloudGameConfigRequestTest : public ::testing::Test {
protected:
    // The server address lives in settings shared by the process, so the old one is kept here and
    // put back in TearDown. The host name need not exist, since the scripted client takes the
    // requests.
    void SetUp() override {
        previousServer = AppSettings::Get().server;
        AppSettings::Get().server = "http://config.test:9000";
        HttpClient::Set(fake);
    }
    void TearDown() override {
        HttpClient::Set(nullptr);
        AppSettings::Get().server = previousServer;
    }

    // Shared with the HTTP layer, so a test can set the next answer and read the recorded requests
    // through this pointer while the game code uses the same object.
    std::shared_ptr<test::ScriptedHttpClient> fake = std::make_shared<test::ScriptedHttpClient>();
    std::string previousServer;
    CloudGameConfig cloud;
    LogCapture log;
};

// Null callbacks are accepted, since only the outgoing side matters here. The two cloud requests
// carry a limit of 5 seconds, while plain requests keep 2.
TEST_F(CloudGameConfigRequestTest, RequestsHaveTheirMethodsBodiesAndTimeOuts) {
    cloud.GetGameConfigList(nullptr);
    cloud.GetGameConfigFile("spring \"final\" \xC3\xA9", nullptr);
    HttpRequest().SendRequest("http://time.test/time", std::nullopt, nullptr);
    HttpRequest().SendRequest("http://time.test/post", std::string("a=1"), nullptr);
    // An empty string still counts as a body and makes a POST; only an absent body makes a GET.
    HttpRequest().SendRequest("http://time.test/empty", std::string(), nullptr);
    ASSERT_EQ(fake->sent.size(), 5u);
    struct Expected {
        const char* url;
        const char* method;
        std::string body;
        double timeout;
    } expected[] = {
        {"http://config.test:9000/okp/get_config_list.php", "GET", "", 5.0},
        {"http://config.test:9000/okp/get_config_file.php", "POST", "{\"id\":\"spring \\\"final\\\" \xC3\xA9\"}", 5.0},
        {"http://time.test/time", "GET", "", 2.0},
        {"http://time.test/post", "POST", "a=1", 2.0},
        {"http://time.test/empty", "POST", "", 2.0},
    };
    // The size assertion above keeps this index inside the five expected entries.
    for (std::size_t i = 0; i < fake->sent.size(); ++i) {
        EXPECT_EQ(fake->sent[i].url, expected[i].url);
        EXPECT_EQ(fake->sent[i].method, expected[i].method) << expected[i].url;
        EXPECT_EQ(fake->sent[i].body, expected[i].body) << expected[i].url;
        EXPECT_DOUBLE_EQ(fake->sent[i].timeoutSeconds, expected[i].timeout) << expected[i].url;
    }
    // The id is the server's own text; it must still come back out of the body unchanged.
    EXPECT_EQ(json::parse(fake->sent[1].body)["id"], "spring \"final\" \xC3\xA9");
}

TEST_F(CloudGameConfigRequestTest, AListAnswerThatIsNotAListGivesNone) {
    // Each body breaks the expected shape in a different way: wrong types, cut-off text, or sheer
    // scale. The 5 MB case is valid JSON with an empty list and one unknown field, which a smaller
    // answer may have, so its size is what gets it refused. The nested case opens 10,000 arrays,
    // which would strain a reader that recurses without a limit.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not JSON", "<html>Service unavailable</html>"},
        {"a list", "[]"},
        {"configs as a number", R"({"configs": 5})"},
        {"an entry as a text", R"({"configs": ["alpha"]})"},
        {"a numeric id", R"({"configs": [{"id": 7, "name": "x"}]})"},
        {"a text timestamp", R"({"configs": [{"id": "a", "timestamp": "yesterday"}]})"},
        {"a fractional timestamp", R"({"configs": [{"id": "a", "timestamp": 1.5}]})"},
        {"deep nesting", R"({"configs": )" + std::string(10'000, '[') + std::string(10'000, ']') + "}"},
        {"5 MB", R"({"configs": [], "pad": ")" + std::string(5u << 20, 'x') + "\"}"},
        {"truncated", R"({"configs": [{"id": "a", "na)"},
    };
    for (const auto& [what, body] : cases) {
        fake->answer = test::ScriptedHttpClient::Ok(body);
        // Cleared for each case, so that an earlier case's message cannot satisfy the check below.
        log.Clear();
        std::vector<std::optional<ConfigListResponse>> answers;
        cloud.GetGameConfigList([&](std::optional<ConfigListResponse> list) { answers.push_back(std::move(list)); });
        ASSERT_EQ(answers.size(), 1u) << what;
        EXPECT_FALSE(answers[0]) << what;
        EXPECT_TRUE(log.Contains("Couldn't read the list of balance files: ")) << what;
    }
}

TEST_F(CloudGameConfigRequestTest, AListAnswerKeepsDefaultsForMissingFieldsAndIgnoresUnknownOnes) {
    // The first entry lacks a name and timestamp, the second lacks an id, and "status" and "size"
    // are unknown. Missing fields become empty text or 0, a negative timestamp is kept as it is,
    // and none of this counts as an error.
    fake->answer = test::ScriptedHttpClient::Ok(
        R"({"status": "ok", "configs": [{"id": "a", "size": 10}, {"name": "No id", "timestamp": -5}]})");
    std::optional<ConfigListResponse> answer;
    cloud.GetGameConfigList([&](std::optional<ConfigListResponse> list) { answer = std::move(list); });
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->configs.size(), 2u);
    EXPECT_EQ(answer->configs[0].id, "a");
    EXPECT_EQ(answer->configs[0].name, "");
    EXPECT_EQ(answer->configs[0].timestamp, 0);
    EXPECT_EQ(answer->configs[1].id, "");
    EXPECT_EQ(answer->configs[1].timestamp, -5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CloudGameConfigRequestTest, AnHttpErrorLogsItsStatusAndBody) {
    fake->answer = test::ScriptedHttpClient::Status(503, "HTTP/1.1 503 Service Unavailable", "down for baking");
    // The check inside the callback would pass unnoticed if the callback never ran, so this flag
    // proves that it did.
    bool called = false;
    cloud.GetGameConfigList([&](std::optional<ConfigListResponse> list) {
        called = true;
        EXPECT_FALSE(list);
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Request error: Error HTTP/1.1 503 Service Unavailable, message: down for baking"));
}

}  // namespace
}  // namespace ok
