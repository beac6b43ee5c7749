/*
 * Talks to a running liveops server on loopback through an HTTP client, so that routing, file
 * reading, status codes, headers and logging are checked together. A test writes files under the
 * server's root, configs/ for balance documents and okp/ for event files, then sends requests and
 * compares the answers with what it wrote. The log capture sees the same traffic, so tests that
 * count or search lines must mind every request they make. The last two tests stand outside the
 * shared fixture: one sets two servers on one port, the other calls the name check directly.
 */
#include "LiveopsServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "LiveopsFolder.h"
#include "config/LiveopsEndpoints.h"
#include "platform/Log.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class LiveopsServerTest : public ::testing::Test {
protected:
    // A failed connection gives an empty Result, so it has to be checked before the response is
    // read. The Result owns that response, which therefore outlives the temporary client.
    httplib::Result GetPath(const std::string& path) { return Client().Get(path); }
    httplib::Result FetchConfig(const std::string& body, const char* type = "application/json") {
        return Client().Post("/okp/get_config_file.php", body, type);
    }
    httplib::Client Client() {
        httplib::Client c("127.0.0.1", server.Port());
        // Turns a server that doesn't answer into a failed Result after 5 s instead of a test that
        // hangs.
        c.set_read_timeout(5, 0);
        return c;
    }
    // Declared before the server, so it is built first and destroyed last, and is there for the
    // server's whole life.
    LogCapture log;
    test::LiveopsFixture server;
};

TEST_F(LiveopsServerTest, TimeAnswersVersionAndTimestamp) {
    server.SetServerTime(1'600'000'000);
    auto res = GetPath("/time");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(json::parse(res->body), (json{{"version", 1}, {"timestamp", 1'600'000'000}}));

    // A negative time puts the server back on the real clock. The 2 s of tolerance cover the cut
    // to whole seconds and the time the request takes.
    server.SetServerTime(-1);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    auto live = json::parse(GetPath("/time")->body);
    EXPECT_NEAR(live["timestamp"].get<double>(), static_cast<double>(now), 2.0);
}

TEST_F(LiveopsServerTest, ConfigListTakesNameAndTimestampFromTheDocumentsOrTheFiles) {
    // Written in the order b, a, c and expected back as a, b, c, so the list has to be sorted. Of
    // the five files three count: the .txt and the dotfile are left out, while the one that
    // doesn't parse is still listed under its file name.
    server.WriteFile("configs/b_tuned.json", R"({"name": "Tuned", "timestamp": 1700000000, "towers": []})");
    server.WriteFile("configs/a_broken.json", "{ not json");
    server.WriteFile("configs/c_unnamed.json", R"({"name": "", "timestamp": "soon"})");
    server.WriteFile("configs/notes.txt", "not a balance file");
    server.WriteFile("configs/.hidden.json", "{}");
    auto res = GetPath("/okp/get_config_list.php");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // auto copies the array out of the temporary document; a reference would dangle after this
    // line.
    auto configs = json::parse(res->body)["configs"];
    ASSERT_EQ(configs.size(), 3u);
    EXPECT_EQ(configs[0]["id"], "a_broken");
    EXPECT_EQ(configs[0]["name"], "a_broken.json");
    EXPECT_EQ(configs[1], (json{{"id", "b_tuned"}, {"name", "Tuned"}, {"timestamp", 1'700'000'000}}));
    EXPECT_EQ(configs[2]["name"], "c_unnamed.json");
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(configs[2]["timestamp"].get<double>(), static_cast<double>(now), 60.0) << "the file's own time";
}

TEST_F(LiveopsServerTest, AnEmptyOrMissingConfigFolderListsNothing) {
    EXPECT_EQ(json::parse(GetPath("/okp/get_config_list.php")->body), json::parse(R"({"configs": []})"));
    std::filesystem::remove_all(server.Root() / "configs");
    EXPECT_EQ(json::parse(GetPath("/okp/get_config_list.php")->body), json::parse(R"({"configs": []})"));
}

TEST_F(LiveopsServerTest, ConfigFileGivesTheDocumentTextAsStored) {
    // The indents and the last newline would not survive parsing and writing out again, so
    // equality shows that the stored text itself is sent.
    const std::string doc = "{\n  \"name\": \"Shipped\",\n  \"timestamp\": 1\n}\n";
    server.WriteFile("configs/shipped.json", doc);
    for (auto [body, type] : {std::pair{R"({"id":"shipped"})", "application/json"},
                              std::pair{"id=shipped", "application/x-www-form-urlencoded"}}) {
        auto res = FetchConfig(body, type);
        ASSERT_TRUE(res) << body;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, doc);
    }
    // A well-formed id without a file is a 404; the 400 is kept for ids that are refused as such.
    auto missing = FetchConfig(R"({"id":"nope"})");
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "No such config.");
}

TEST_F(LiveopsServerTest, ConfigIdsCannotReachOutsideTheConfigFolder) {
    server.WriteFile("okp/secret.json", R"({"name":"not a config"})");
    // This file exists so that "ok/../ok", or an id cut short at its NUL, would reach something
    // real if the id were used as a path unchecked.
    server.WriteFile("configs/ok.json", "{}");
    struct Case {
        std::string body;
        int status;
    } cases[] = {
        {R"({"id":"../okp/secret"})", 400}, {R"({"id":"/etc/passwd"})", 400}, {R"({"id":".."})", 400},
        {R"({"id":"ok/../ok"})", 400},      {R"({"id":"ok\u0000"})", 400},    {R"({"id":""})", 400},
        {R"({"id":7})", 400},               {R"({"name":"ok"})", 400},        {"not json", 400},
        {R"({"id":".hidden"})", 400},       {R"({"id":")" + std::string(200, 'a') + "\"}", 400},
    };
    for (auto& c : cases) {
        auto res = FetchConfig(c.body);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.body;
        EXPECT_EQ(res->body.find("not a config"), std::string::npos) << c.body;
    }
}

TEST_F(LiveopsServerTest, OkpFilesAreServedByteForByteWithTheirTypes) {
    // The length is spelled out because the literal holds NULs: without it the string would end
    // after its first 8 bytes.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server.WriteFile("okp/event_1.png", png);
    server.WriteFile("okp/event_1.json", R"({"version":1,"eventType":"earningsboost"})");
    server.WriteFile("okp/version_android.txt", "7\n");
    struct Case {
        const char* path;
        std::string body;
        const char* type;
    } cases[] = {
        {"/okp/event_1.png", png, "image/png"},
        {"/okp/event_1.json", R"({"version":1,"eventType":"earningsboost"})", "application/json"},
        {"/okp/version_android.txt", "7\n", "text/plain; charset=utf-8"},
    };
    for (auto& c : cases) {
        auto res = GetPath(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->body, c.body) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
    }
}

TEST_F(LiveopsServerTest, AFileOverItsPathsCapIsNotServedAndTheLogSaysSo) {
    const struct {
        const char* file;
        std::size_t cap;
    } cases[] = {
        {"okp/version_android.txt", liveops::kVersionAnswerCap},
        {"okp/event_1.json", liveops::kEventAnswerCap},
        {"okp/event_1.png", liveops::kPictureAnswerCap},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("/") + c.file;
        // Exactly the cap is still served and one byte more is not. The content is no real picture
        // or document, so the size alone decides.
        server.WriteFile(c.file, std::string(c.cap, '1'));
        auto fits = GetPath(path);
        ASSERT_TRUE(fits) << c.file;
        EXPECT_EQ(fits->status, 200) << c.file;
        // Drops the lines of the request that fitted, so the search below sees only the oversized
        // one.
        log.Clear();
        server.WriteFile(c.file, std::string(c.cap + 1, '1'));
        auto over = GetPath(path);
        ASSERT_TRUE(over) << c.file;
        EXPECT_EQ(over->status, 500) << c.file;
        EXPECT_EQ(over->body, "File too large to serve.") << c.file;
        EXPECT_TRUE(log.Has(LogLevel::Error, "liveops: " + std::string(c.file) + " is " + std::to_string(c.cap + 1) +
                                                 " bytes, over the game's cap of " + std::to_string(c.cap) + "; not served"))
            << c.file;
    }
}

TEST_F(LiveopsServerTest, AbsentOrOutOfFolderFilesAre404) {
    // A real file with a known word in it: a path that slipped out of okp/ would show that word in
    // the body.
    server.WriteFile("configs/shipped.json", R"({"name":"Shipped"})");
    for (const char* path : {"/okp/event_1.json", "/okp/..%2Fconfigs%2Fshipped.json", "/okp/%2e%2e", "/okp/.port",
                             "/okp/", "/okp/a/b", "/configs/shipped.json", "/", "/etc/passwd"}) {
        auto res = GetPath(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("Shipped"), std::string::npos) << path;
    }
}

TEST_F(LiveopsServerTest, EachRequestIsLoggedOnOnePrintableLine) {
    GetPath("/time");
    // %0A decodes to a newline. The log writes it as "?", so one request can't pass for two lines.
    GetPath("/okp/x%0Ay");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Asks for /time once more to learn the body's length, which is why the count below is 3
    // although the copied list holds two lines.
    EXPECT_EQ(lines[0].text, "liveops: 127.0.0.1 GET /time 200 " + std::to_string(GetPath("/time")->body.size()) + " bytes");
    EXPECT_EQ(lines[1].text, "liveops: 127.0.0.1 GET /okp/x?y 404 10 bytes");
    EXPECT_EQ(server.Server().RequestCount(), 3u);
}

TEST_F(LiveopsServerTest, StopDoesNotWaitForADelayedAnswer) {
    server.SetResponseDelay(30s);
    std::thread caller([&] { GetPath("/time"); });
    // Gives the request time to reach the server, so that Stop meets an answer already being
    // delayed.
    std::this_thread::sleep_for(100ms);
    auto start = std::chrono::steady_clock::now();
    server.Server().Stop();
    caller.join();
    // The 3 s lie below the client's 5 s read timeout and the 30 s delay, so neither running out
    // can make this pass.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_FALSE(server.Server().IsRunning());
}

TEST(LiveopsServerPortTest, ATakenPortIsReportedAndLoopbackIsTheDefault) {
    LogCapture log;
    test::LiveopsFixture first;
    EXPECT_EQ(first.BaseUrl(), "http://127.0.0.1:" + std::to_string(first.Port()));
    LiveopsServer second({"127.0.0.1", first.Port(), first.Root()});
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_EQ(error, "couldn't bind to 127.0.0.1:" + std::to_string(first.Port()));
    EXPECT_EQ(LiveopsOptions{}.host, "127.0.0.1");
}

TEST(LiveopsFolderTest, SafeNamesAreLettersDigitsAndDotsDashesUnderscores) {
    for (const char* good : {"event_1.json", "version_android.txt", "a-b.C9", "x"}) EXPECT_TRUE(LiveopsFolder::IsSafeName(good)) << good;
    // A dot is allowed inside a name but not in front, and "%" is refused too, so an escape that
    // was not decoded doesn't get through.
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a b", "é.json", "a\n", "a%2f"})
        EXPECT_FALSE(LiveopsFolder::IsSafeName(bad)) << bad;
}

}  // namespace
}  // namespace ok
