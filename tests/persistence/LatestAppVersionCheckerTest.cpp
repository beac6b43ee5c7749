// The newest published version, read once a session from the version file, whatever it holds.
#include "persistence/LatestAppVersionChecker.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Session.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "support/LiveopsFixture.h"

namespace ok {
namespace {

using Status = LatestAppVersionChecker::Status;

// Serves a version file from a local test server and follows it through the checker: a refresh
// sends the request, the answer is delivered on the main thread, and the status, the version and
// the callback are compared. Pump plays the part of the game loop. It waits for the HTTP client
// first and runs the queued work second; the other way round, an answer arriving during the wait
// would stay in the queue. The shared checker lives as long as the session, so the tests use
// Session::End to get a new one.
void Pump() {
    HttpClient::Get().WaitIdle();
    MainThreadQueue::Get().RunPending();
}

class LatestAppVersionCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a session left by an earlier test, whose shared checker might already have asked.
        Session::End();
        server.UseAsGameServer();
    }
    void TearDown() override { Session::End(); }

    test::LiveopsFixture server;
    LogCapture log;
};

TEST_F(LatestAppVersionCheckerTest, TheFileIsOneNumberAndAnythingElseIsAnError) {
    struct Case {
        const char* name;
        std::string body;  // none written: the file is missing (404)
        bool written;
        Status status;
        int version;
    };
    // Apart from white space around it, the whole body must be one integer that fits 32 bits: \"
    // 42\\n\" gives 42, while \"42 beta\" is refused instead of being read as 42.
    const Case cases[] = {
        {"white space around it", " 42\n", true, Status::Refreshed, 42},
        {"the running version", "90", true, Status::Refreshed, 90},
        {"text", "abc", true, Status::Error, 0},
        {"empty", "", true, Status::Error, 0},
        {"a number and text", "42 beta", true, Status::Error, 0},
        {"past 32 bits", "99999999999", true, Status::Error, 0},
        {"a fraction", "4.2", true, Status::Error, 0},
        {"longer than the file can be", std::string(100'000, '9'), true, Status::Error, 0},
        {"no file", "", false, Status::Error, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body of the case before is still on the server, so the missing file has to be
        // removed explicitly.
        if (c.written) server.WriteFile("okp/version_android.txt", c.body);
        else server.RemoveFile("okp/version_android.txt");
        // A new checker for each case, since one that has asked does not ask again, even after an
        // error.
        LatestAppVersionChecker checker;
        bool heard = false, refreshed = false;
        checker.RefreshLatestAppVersion([&](bool ok) {
            heard = true;
            refreshed = ok;
        });
        // Holds even if the server has already answered, because the answer is applied in Pump.
        EXPECT_EQ(checker.AppVersionStatus(), Status::Refreshing);
        Pump();
        EXPECT_TRUE(heard);
        EXPECT_EQ(refreshed, c.status == Status::Refreshed);
        EXPECT_EQ(checker.AppVersionStatus(), c.status);
        EXPECT_EQ(checker.LatestAppVersion(), c.version);
    }
}

TEST_F(LatestAppVersionCheckerTest, OnlyTheFirstRefreshOfASessionAsksAndAnErrorIsNotRetried) {
    server.WriteFile("okp/version_android.txt", "abc");
    LatestAppVersionChecker& checker = LatestAppVersionChecker::Get();
    checker.RefreshLatestAppVersion();
    Pump();
    ASSERT_EQ(checker.AppVersionStatus(), Status::Error);
    server.WriteFile("okp/version_android.txt", "91");
    bool heard = false;
    checker.RefreshLatestAppVersion([&](bool) { heard = true; });
    Pump();
    // A refresh that is not carried out does not call back at all, so a caller must not wait for
    // the callback to go on.
    EXPECT_FALSE(heard);
    EXPECT_EQ(checker.AppVersionStatus(), Status::Error);
    // The file says 91 by now, but it was not read; after an error no version counts as newer.
    EXPECT_FALSE(checker.IsNewerThan(90));

    // A new session asks again.
    Session::End();
    LatestAppVersionChecker::Get().RefreshLatestAppVersion();
    Pump();
    EXPECT_TRUE(LatestAppVersionChecker::Get().IsNewerThan(90));
    // The comparison is strict: with 91 published, 90 is behind and 91 is up to date.
    EXPECT_FALSE(LatestAppVersionChecker::Get().IsNewerThan(91));
    EXPECT_FALSE(LatestAppVersionChecker::Get().IsNewerThan(92));
}

TEST_F(LatestAppVersionCheckerTest, AnAnswerForAnEndedSessionIsDropped) {
    server.WriteFile("okp/version_android.txt", "95");
    LatestAppVersionChecker::Get().RefreshLatestAppVersion();
    // Ends the session while the request is on its way. The answer 95 must not reach the checker
    // of the next session.
    Session::End();
    Pump();
    EXPECT_EQ(LatestAppVersionChecker::Get().AppVersionStatus(), Status::NotRefreshed);
}

}  // namespace
}  // namespace ok
