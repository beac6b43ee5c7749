// Records a short scenario through the real game program and plays the journal back: the same
// run replays to the same end; a journal whose battle no longer matches fails and says how to
// re-record; a journal that cannot be read is refused with its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

using Result = GameResult;

Result RunHeadless(const std::string& arguments) {
    return RunCommand(std::string(OK_OVENKEEP_EXE) + " --headless " + arguments + " 2>&1");
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A tower bought, upgraded by a held button, its mode turned, sold with two taps; a panel
// closed by a tap outside; cookies given; the battle saved and the app started again; the world
// set back to its start and an armoured boss spawned, with its banner.
constexpr const char* kScenario =
    "tap-spot 0\nseconds 0.5\npress BuyButton\nseconds 1\nset-wave 1\ngive soft 5000\nseconds 1\n"
    "tap-tower 0\nseconds 0.5\nhold UpgradeButton 1.5\npress RightButton\nseconds 2\n"
    "press SellButton\npress SellButton\nseconds 0.5\ntap-spot 1\nseconds 0.5\ntap-outside\nseconds 1\n"
    "tap-spot 1\nseconds 0.5\npress BuyButton\nseconds 3\nset-wave 2\nrestart\nseconds 2\n"
    "set-wave 0\nspawn Boss0Armor 2\nseconds 4\n";

class JournalReplay : public ::testing::Test {
protected:
    void SetUp() override {
        Write(folder_.Path() / "run.okscript", kScenario);
        const Result recorded = RunHeadless("--seed 7 --script '" + Script() + "' --record '" + Journal() + "'");
        ASSERT_EQ(recorded.status, 0) << recorded.output;
    }
    std::string Script() const { return (folder_.Path() / "run.okscript").string(); }
    std::string Journal() const { return (folder_.Path() / "run.okjournal").string(); }

    TempDataFolder folder_;
};

TEST_F(JournalReplay, TheRecordedRunReplaysToTheSameEnd) {
    const std::string journal = Read(Journal());
    for (const char* line : {"seed 7", "place spot=0 kind=CookieJar", ".input upgrade spot=0", ".panels upgrade spot=0",
                             "target spot=0 value=1", "sell spot=0", "give soft 5000", "restart", " set-wave 0\n",
                             " spawn Boss0Armor 2\n", " end state="}) {
        EXPECT_NE(journal.find(line), std::string::npos) << "no \"" << line << "\" in\n" << journal;
    }
    const Result replayed = RunHeadless("--replay '" + Journal() + "'");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the same end state"), std::string::npos) << replayed.output;
}

TEST_F(JournalReplay, AnOutcomeThatChangedFailsAndSaysHowToReRecord) {
    std::string journal = Read(Journal());
    // The player gave more cookies than the recorded run: the end cannot be the same.
    journal.replace(journal.find("give soft 5000"), 14, "give soft 6000");
    Write(Journal(), journal);
    const Result replayed = RunHeadless("--replay '" + Journal() + "'");
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("scripts/record-replays"), std::string::npos) << replayed.output;
}

TEST_F(JournalReplay, AnActionTheBattleRefusesStopsTheReplayAtItsLine) {
    std::string journal = Read(Journal());
    // A second tower on a spot that already holds one.
    journal.replace(journal.find("place spot=0"), 12, "place spot=0 kind=CookieJar\n31 place spot=0");
    Write(Journal(), journal);
    const Result replayed = RunHeadless("--replay '" + Journal() + "'");
    EXPECT_EQ(replayed.status, 1) << replayed.output;
    EXPECT_NE(replayed.output.find("a tower already stands on the spot"), std::string::npos) << replayed.output;
}

TEST(JournalFile, UnreadableJournalsAreRefusedWithTheirLine) {
    TempDataFolder folder;
    const fs::path file = folder.Path() / "bad.okjournal";
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"seed 7\n", "not an Oven Keep journal"},
        {"ovenkeep-journal 1\nseed 7\n0 place spot=0 kind=CookieJar\n", "no end line"},
        {"ovenkeep-journal 1\n0 fly spot=0\n1 end state=a documents=b\n", "line 2: unknown action \"fly\""},
        {"ovenkeep-journal 1\n0 place spot=zero\n1 end state=a documents=b\n", "line 2: bad argument \"spot=zero\""},
        {"ovenkeep-journal 1\n5 claim\n4 end state=a documents=b\n", "line 3: frames must not go back"},
        {"ovenkeep-journal 1\n5.lunch claim\n6 end state=a documents=b\n", "line 2: bad phase"},
        {"ovenkeep-journal 1\n0 claim\nseed 3\n1 end state=a documents=b\n", "line 3: header line after the first entry"},
    };
    for (const auto& c : cases) {
        Write(file, c.text);
        const Result r = RunHeadless("--replay '" + file.string() + "'");
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.text << "\n" << r.output;
    }
}

TEST(JournalFile, RecordingNeedsAFreshDataFolderAndAHeadlessRun) {
    TempDataFolder folder;
    Write(folder.Path() / "left-over", "{}");
    Write(folder.Path() / "run.okscript", "seconds 1\n");
    const std::string script = (folder.Path() / "run.okscript").string();
    const Result used = RunHeadless("--script '" + script + "' --data-dir '" + folder.Path().string() + "' --record '" +
                            (folder.Path() / "j").string() + "'");
    EXPECT_EQ(used.status, 2);
    EXPECT_NE(used.output.find("fresh data folder"), std::string::npos) << used.output;
    const Result bare = RunHeadless("--record '" + (folder.Path() / "j").string() + "'");
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.output.find("--record needs --script FILE or sim"), std::string::npos) << bare.output;
}

}  // namespace
}  // namespace ok::test
