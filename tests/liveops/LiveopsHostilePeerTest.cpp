// The liveops service as an attacker or a broken client meets it: slow and stalled clients,
// oversized and chunked bodies, malformed requests, links out of the served folder, many clients.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "support/LiveopsFixture.h"
#include "support/RawConnection.h"

namespace ok {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::RawConnection;
using Clock = std::chrono::steady_clock;

// The clock is a steady one, so a change of the system time cannot distort the measured deadlines.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Without a line end the whole text comes back, and an empty answer gives an empty line. A timeout
// therefore shows up as a plain mismatch with the expected status.
std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

class LiveopsHostilePeerTest : public ::testing::Test {
protected:
    // One request on its own connection; the whole answer as sent.
    std::string Exchange(std::string_view request) {
        // Three seconds is well beyond the server's 400 ms, so a request the service deems
        // incomplete still has time to be answered and closed.
        RawConnection c(server.Port());
        c.Send(request);
        c.FinishSending();
        return c.ReadUntilClosed(3s);
    }
    httplib::Result Time() {
        httplib::Client c("127.0.0.1", server.Port());
        c.set_read_timeout(3, 0);
        return c.Get("/time");
    }

    // Declared before the server, so it is constructed first and destroyed last, and it is there
    // for the server's whole life.
    LogCapture log;
    // A short deadline keeps the slow-client tests quick; their time limits of one to three
    // seconds are chosen to lie well above it.
    test::LiveopsFixture server{400ms};
};

TEST_F(LiveopsHostilePeerTest, TimeAnswersAtOnceWhileTwoHundredSlowClientsHangOn) {
    // The vector keeps all the connections open until the end of the test, so they still weigh on
    // the service while /time is being timed.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(slow.back()->IsOpen());
        // Odd clients stall in the middle of the request line. Even ones finish their headers and
        // announce 100 body bytes but send five, so both reading stages are held up.
        slow.back()->Send(i % 2 ? "GET /ti" : "POST /okp/get_config_file.php HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"id\"");
    }
    std::this_thread::sleep_for(50ms);  // every slow connection is held by now
    const auto start = Clock::now();
    auto res = Time();
    const double took = SecondsSince(start);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_LT(took, 1.0);

    // And none of them is kept beyond the deadline: each half request is answered 408 and closed.
    for (auto& c : slow) EXPECT_EQ(StatusLine(c->ReadUntilClosed(2s)), "HTTP/1.1 408 Request Timeout");
}

TEST_F(LiveopsHostilePeerTest, ATrickleOfBytesDoesNotStretchTheDeadline) {
    RawConnection c(server.Port());
    const auto start = Clock::now();
    // The request has 137 bytes and lacks the blank line that would complete it. At 20 ms a byte
    // it would take about 2.7 s, far longer than the deadline, so a timer restarted by each byte
    // would let it run to the end.
    const std::string request = "GET /time HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(100, 'a');
    std::size_t sent = 0;
    while (sent < request.size() && c.Send(request.substr(sent, 1)) && SecondsSince(start) < 3.0) {
        ++sent;
        std::this_thread::sleep_for(20ms);
        // A send can succeed after the peer has closed, so its result alone would notice the
        // cut-off late. Looking for the close every ten bytes, about every 200 ms, keeps the
        // elapsed time below the limit checked at the end.
        if (sent % 10 == 0 && c.ClosedWithin(0ms)) break;
    }
    EXPECT_LT(sent, request.size()) << "cut off before the trickle ended";
    EXPECT_LT(SecondsSince(start), 1.5);
}

TEST_F(LiveopsHostilePeerTest, BodiesTheEndpointsDoNotTakeAreRefused) {
    // Gives the small chunked request a config to find, so its 200 shows that the body was put
    // together correctly.
    server.WriteFile("configs/ok.json", R"({"name":"ok"})");
    // The header block is left open on purpose: each row adds its own framing headers and the
    // blank line that ends them.
    const std::string post = "POST /okp/get_config_file.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    // The limit is 64 KiB, 65536 bytes. Chunk sizes are hexadecimal, so 11000 means 69632 bytes;
    // that row and the 70000 one send no data, which means the announced size alone must bring the
    // refusal. The small body arrives as 4 and 7 bytes, split inside the key, and joins to
    // {"id":"ok"}. Two lengths, or a length beside chunking, leave the end of the body ambiguous
    // and get 400.
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"sized body over the limit", post + "Content-Length: 70000\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"chunk over the limit", post + "Transfer-Encoding: chunked\r\n\r\n11000\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"chunks adding up over the limit",
         post + "Transfer-Encoding: chunked\r\n\r\n" + [] {
             std::string chunks;
             // Each chunk is 0x400, or 1024 bytes, and well within the limit. Seventy of them make
             // 71680 bytes, so the service has to add the sizes up.
             for (int i = 0; i < 70; ++i) chunks += "400\r\n" + std::string(1024, 'x') + "\r\n";
             return chunks;
         }(),
         "HTTP/1.1 413 Payload Too Large"},
        {"small chunked body", post + "Transfer-Encoding: chunked\r\n\r\n4\r\n{\"id\r\n7\r\n\":\"ok\"}\r\n0\r\n\r\n", "HTTP/1.1 200 OK"},
        {"body on a GET", "GET /time HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 413 Payload Too Large"},
        {"chunked GET", "GET /time HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
        {"compressed body", post + "Transfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
        {"both framings", post + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"two lengths", post + "Content-Length: 4\r\nContent-Length: 5\r\n\r\n12345", "HTTP/1.1 400 Bad Request"},
        {"negative length", post + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusLine(Exchange(c.request)), c.status) << c.what;
}

TEST_F(LiveopsHostilePeerTest, AnEndlessChunkedBodyIsCutOffEarly) {
    RawConnection c(server.Port());
    c.Send("POST /okp/get_config_file.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");
    // The size line is hexadecimal and matches the 0x1000, or 4096, bytes of data. With its
    // framing a chunk takes 4104 bytes.
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
    std::size_t sent = 0;
    // A gigabyte on offer; the service stops reading after its 64 KiB, so sending soon blocks or fails.
    while (sent < (1u << 30) && c.Send(chunk)) {
        sent += chunk.size();
        // The remainder falls below one chunk's length once each time sent crosses a mebibyte, so
        // the check for a close runs about once per MiB and not after every chunk.
        if (sent % (1u << 20) < chunk.size() && c.ClosedWithin(0ms)) break;
    }
    // The bound is far looser than 64 KiB because the socket buffers on both sides accept data
    // that the service never reads.
    EXPECT_LT(sent, 64u << 20);
    // Cutting off one client must leave the service answering others.
    EXPECT_EQ(Time()->status, 200);
}

TEST_F(LiveopsHostilePeerTest, MalformedRequestsAreRefusedAndTheServiceCarriesOn) {
    struct Case {
        // A std::string and not a pointer, since one row contains a zero byte at which a C string
        // would end. That row gives its length by hand: 20 bytes of request line and 9 more up to
        // the final blank line.
        std::string request;
        const char* status;
    } cases[] = {
        {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /time HTTP/9.9\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET  /time HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /time HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /time HTTP/1.1\r\nA: b\r\n folded: c\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /time HTTP/1.1\r\nBad name: c\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {std::string("GET /time HTTP/1.1\r\nA: \0b\r\n\r\n", 29), "HTTP/1.1 400 Bad Request"},
        {"GET /time HTTP/1.1\r\nA: b\rc\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /" + std::string(10000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414 URI Too Long"},
        {"GET /time HTTP/1.1\r\nA: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
        {"GET /time HTTP/1.1\r\n" + [] {
             std::string many;
             // These 200 headers add up to 1690 bytes, much less than the single 20000-byte header
             // in the row above, so it is their number that gets them refused.
             for (int i = 0; i < 200; ++i) many += "H" + std::to_string(i) + ": x\r\n";
             return many;
         }() + "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"DELETE /time HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"GET /okp/get_config_file.php HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"GET /okp/../configs/shipped.json HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET /okp/%2e%2e%2fconfigs%2fshipped.json HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET /okp/shipped.json%00 HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET http://elsewhere/okp/x HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"\r\n\r\nGET /time HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK"},
    };
    // This file lies inside the root but outside okp. The rows with ".." and its percent-encoded
    // form aim at it.
    server.WriteFile("configs/shipped.json", R"({"name":"Shipped"})");
    for (const Case& c : cases) {
        const std::string answer = Exchange(c.request);
        EXPECT_EQ(StatusLine(answer), c.status) << c.request.substr(0, 60);
        // Checked apart from the status, because a 404 whose body carried the file's content would
        // be just as wrong.
        EXPECT_EQ(answer.find("Shipped"), std::string::npos) << c.request.substr(0, 60);
    }
    EXPECT_EQ(Time()->status, 200);
    EXPECT_FALSE(log.Contains("\r")) << "refusals are logged on one line too";
}

TEST_F(LiveopsHostilePeerTest, KeptAliveConnectionsAnswerPipelinedRequestsInOrder) {
    // A fixed time makes the first answer recognisable by its digits.
    server.SetServerTime(1'234'567'890);
    server.WriteFile("okp/version_android.txt", "9\n");
    RawConnection c(server.Port());
    // All three requests leave in one write before any answer is read. The last one asks for the
    // close, which is what lets ReadUntilClosed return without waiting out its limit.
    c.Send("GET /time HTTP/1.1\r\nHost: x\r\n\r\nGET /okp/version_android.txt HTTP/1.1\r\nHost: x\r\n\r\n"
           "HEAD /okp/version_android.txt HTTP/1.1\r\nConnection: close\r\n\r\n");
    const std::string answers = c.ReadUntilClosed(3s);
    const std::size_t first = answers.find("1234567890");
    // The blank line before the 9 ties the match to the start of a body, so a 9 in some header
    // cannot be taken for it.
    const std::size_t second = answers.find("\r\n\r\n9\n");
    // The last status line belongs to the HEAD request. Finding it after the second body shows
    // that the third answer came last.
    const std::size_t third = answers.rfind("HTTP/1.1 200 OK");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_GT(third, second);
    EXPECT_EQ(answers.substr(answers.size() - 4), "\r\n\r\n") << "the answer to HEAD has no body";
}

TEST_F(LiveopsHostilePeerTest, LinksCannotLeadOutOfTheServedFolder) {
    // The folder sits beside the root and its path begins with the root's whole path. A
    // containment check that compared plain text prefixes would take it for the inside.
    const fs::path outside = server.Root().string() + "-outside";
    fs::create_directories(outside);
    std::FILE* f = std::fopen((outside / "secret.json").c_str(), "w");
    std::fputs(R"({"name":"Secret"})", f);
    std::fclose(f);
    server.WriteFile("configs/inside.json", R"({"name":"Inside"})");
    // Links to a file outside are planted in both served places, okp and configs, because
    // downloads and config requests look in different folders.
    fs::create_symlink(outside / "secret.json", server.Root() / "okp" / "secret.json");
    fs::create_symlink(outside / "secret.json", server.Root() / "configs" / "secret.json");
    // This link leaves okp but stays within the root, so it must keep working: the boundary is the
    // root and not the folder named in the URL.
    fs::create_symlink("../configs/inside.json", server.Root() / "okp" / "inside.json");
    fs::create_symlink(outside, server.Root() / "okp" / "out");
    // A folder and two pipes carry names that look like files. Opening a pipe for reading normally
    // blocks until a writer appears, so these must be passed over without waiting on them.
    fs::create_directories(server.Root() / "configs" / "folder.json");
    ::mkfifo((server.Root() / "configs" / "pipe.json").c_str(), 0600);
    ::mkfifo((server.Root() / "okp" / "pipe.txt").c_str(), 0600);

    struct Case {
        const char* request;
        const char* status;
    } cases[] = {
        {"GET /okp/secret.json HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET /okp/out HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"GET /okp/pipe.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"POST /okp/get_config_file.php HTTP/1.1\r\nContent-Length: 15\r\n\r\n{\"id\":\"secret\"}", "HTTP/1.1 404 Not Found"},
        {"POST /okp/get_config_file.php HTTP/1.1\r\nContent-Length: 13\r\n\r\n{\"id\":\"pipe\"}", "HTTP/1.1 404 Not Found"},
        {"GET /okp/inside.json HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        const std::string answer = Exchange(c.request);
        EXPECT_EQ(StatusLine(answer), c.status) << c.request;
        // The content of the outside file must not show up in any answer, whatever its status.
        EXPECT_EQ(answer.find("Secret"), std::string::npos) << c.request;
    }
    const std::string list = Exchange("GET /okp/get_config_list.php HTTP/1.1\r\n\r\n");
    EXPECT_NE(list.find("\"inside\""), std::string::npos);
    // The search is case-sensitive, so the linked file is looked for twice: by the name in its
    // content and by its quoted id.
    for (const char* absent : {"Secret", "\"secret\"", "folder", "pipe"}) EXPECT_EQ(list.find(absent), std::string::npos) << absent;

    // The served folder may itself be reached through a link.
    const fs::path alias = server.Root().string() + "-alias";
    fs::create_symlink(server.Root(), alias);
    // Here the root itself is a link. Files resolve to paths under the real folder, so the root
    // has to be resolved too, or they would all seem to lie outside it. Port 0 avoids a clash with
    // the fixture's server.
    LiveopsServer viaAlias({"127.0.0.1", 0, alias});
    ASSERT_TRUE(viaAlias.Start());
    httplib::Client client("127.0.0.1", viaAlias.Port());
    auto inside = client.Get("/okp/inside.json");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
    // Coming in through the alias must not loosen the rule for links that lead outside.
    EXPECT_EQ(client.Get("/okp/secret.json")->status, 404);
    // The server is stopped before the link it serves through is removed.
    viaAlias.Stop();
    fs::remove(alias);
    fs::remove_all(outside);
}

// Many clients at once over kept-alive connections. The default run is short; for the figure,
// OVENKEEP_LIVEOPS_LOAD_SECONDS=10 runs it for that long and prints requests per second.
TEST_F(LiveopsHostilePeerTest, FiftyClientsAtOnceAreAllAnswered) {
    const char* env = std::getenv("OVENKEEP_LIVEOPS_LOAD_SECONDS");
    const double seconds = env ? std::atof(env) : 0.3;
    server.WriteFile("okp/version_android.txt", "9\n");
    std::atomic<long> answered{0}, failed{0};
    // The cast is needed because a duration in fractional seconds does not convert implicitly to
    // the clock's whole ticks.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> clients;
    for (int i = 0; i < 50; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // rest is captured by reference and outlives them, since they are joined below.
        clients.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", server.Port());
            c.set_keep_alive(true);
            c.set_read_timeout(5, 0);
            const char* path = i % 2 ? "/time" : "/okp/version_android.txt";
            // The loop body runs before the time is checked, so each client sends at least one
            // request even if its thread starts after the end. The final check for 50 answers
            // relies on this.
            do {
                auto res = c.Get(path);
                (res && res->status == 200 ? answered : failed)++;
            } while (Clock::now() < end);
        });
    }
    // The totals are final once all the threads have ended, so they are read after this point.
    for (auto& t : clients) t.join();
    const double rate = static_cast<double>(answered) / seconds;
    std::printf("liveops under 50 clients: %ld answered, %ld failed, %.0f requests/s\n", answered.load(), failed.load(), rate);
    EXPECT_EQ(failed, 0);
    EXPECT_GE(answered, 50);
}

}  // namespace
}  // namespace ok
