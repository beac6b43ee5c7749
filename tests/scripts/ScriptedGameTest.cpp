// Runs every scenario under tests/scripts/scenarios through the real game program, headless,
// and checks that it ends cleanly; bad scripts stop with status 2 naming their line, failed
// expectations with status 1 saying what the state held.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;


// The folder is read when the test runs, so a scenario added there is never left out. Scenarios
// waiting for a fix in the game carry the extension ".okscript.pending" and are skipped.
TEST(scripts, EveryScenarioPlaysToItsEnd) {
    const fs::path folder = fs::path(OK_TESTS_DIR) / "scripts" / "scenarios";
    bool any = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".okscript") continue;
        any = true;
        TempDataFolder data;
        const GameResult r = RunGame(entry.path(), data.Path());
        EXPECT_EQ(r.status, 0) << entry.path().filename() << "\n" << r.output;
    }
    EXPECT_TRUE(any) << "no scenario in " << folder;
}

TEST(scripts, BadLinesAndFailedExpectationsStopTheScript) {
    const struct {
        const char* script;
        int status;
        const char* message;  // empty: the script must run through
    } cases[] = {
        // Lines the language does not know or cannot read.
        {"seconds 1\nfly 3\n", 2, "line 2: unknown command \"fly\""},
        {"frames -4\n", 2, "line 1: frames needs"},
        {"clock 30\n", 2, "line 1: clock needs a signed number"},
        {"tap-outside now\n", 2, "line 1: unknown command \"tap-outside\" or wrong number of arguments"},
        {"give gold 5\n", 2, "line 1: give needs soft or hard"},
        {"give soft -5\n", 2, "line 1: give needs soft or hard"},
        {"set-wave -1\n", 2, "line 1: set-wave needs a wave number from 0"},
        {"expect-log\n", 2, "line 1: expect-log needs the text of a log line"},
        {"wait-until-log saved max 0\n", 2, "line 1: wait-until-log max needs seconds > 0"},
        {"expect-absent\n", 2, "line 1: expect-absent needs a state path"},
        {"expect length(towers 0\n", 2, "line 1: expect needs a state path"},
        {"expect towers..level 0\n", 2, "line 1: expect needs a state path"},
        {"expect wave >> 3\n", 2, "line 1: the expected value is not JSON: >> 3"},
        {"wait-until wave 2 max 0\n", 2, "line 1: wait-until max needs seconds > 0"},
        {"expect-change wave 3\n", 2, "line 1: expect-change needs a state path, a comparison"},
        {"zone +2:00\n", 2, "line 1: zone needs a UTC offset"},
        {"zone +15:00\n", 2, "line 1: zone needs a UTC offset"},
        {"doc ../x {}\n", 2, "line 1: doc needs a document id"},
        {"pref 5\n", 2, "line 1: pref needs a key and a whole number"},
        {"expect-pref Rate Game >= x\n", 2, "line 1: expect-pref needs a key and a whole number"},
        {"expect-doc hard hard 1\n", 2, "line 1: expect-doc needs a document id, a JSON pointer"},
        {"expect-doc hard /a~2 1\n", 2, "line 1: not a JSON pointer: /a~2"},
        {"server answer /time 99\n", 2, "line 1: server needs time +S"},
        {"server answer time 500\n", 2, "line 1: server needs time +S"},
        {"server time 60\n", 2, "line 1: server needs time +S"},
        {"server file ../escape x\n", 2, "line 1: \"../escape\" is not a file name the service serves"},
        {"server hang /a\xff\n", 2, "line 1: the service takes no rule for /a"},
        // Lines that name what is not there.
        {"press NoSuchButton\n", 2, "line 1: there is no button named \"NoSuchButton\""},
        {"tap-spot 999\n", 2, "line 1: there is no tower spot 999"},
        {"spawn Dragon 3\n", 2, "line 1: there is no enemy kind \"Dragon\""},
        {"press TryAgainPanel/NoSuchButton\n", 2, "line 1: there is no button named \"TryAgainPanel/NoSuchButton\""},
        {"release\n", 2, "line 1: release needs a button held down first"},
        {"hold-down UpgradeButton\nhold-down UpgradeButton\n", 2, "line 2: the pointer is already held down"},
        {"expect-same wave\n", 2, "line 1: expect-same needs a mark first"},
        // Expectations that do not hold.
        {"expect wave 7\n", 1, "line 1: wave is 1, expected 7"},
        {"expect nothing 1\n", 1, "line 1: the state has no \"nothing\""},
        {"expect wave < \"x\"\n", 1, "line 1: wave is 1 (cannot be ordered), expected < \"x\""},
        {"wait-until wave 2 max 1\n", 1, "line 1: wave is 1, expected 2 within 1 s"},
        {"mark\nseconds 1\nexpect-change game_duration > 0\n", 1, "line 3: game_duration changed by 0"},
        {"tap-tower 0\n", 1, "line 1: no tower stands on spot 0"},
        {"skip-advert\n", 1, "line 1: no advert can be skipped now"},
        {"expect-absent wave\n", 1, "line 1: wave is 1, expected it absent"},
        {"expect-doc no_such_doc /version 1\n", 1, "line 1: there is no saved document no_such_doc"},
        {"doc probe [1, 2]\nexpect-doc probe /5 1\n", 1, "line 2: probe has nothing at /5"},
        {"doc probe {\"a\": 2}\nexpect-doc probe /a > 2\n", 1, "line 2: probe /a is 2, expected > 2"},
        {"pref Rate Game 1\nexpect-pref Rate Game != 1\n", 1, "line 2: the preference \"Rate Game\" is 1, expected != 1"},
        {"expect length(wave) 1\n", 1, "line 1: wave is 1, which has no length"},
        {"expect length(towers) > 0\n", 1, "line 1: length(towers) is 0, expected > 0"},
        {"expect-log No such line was ever written\n", 1, "line 1: no log line since the start holds \"No such line"},
        // The start-up lines count until the first mark, and only the lines after it from there.
        {"expect-no-log Successfully loaded game config\n", 1,
         "line 1: a log line since the start holds \"Successfully loaded game config\": info: Successfully"},
        {"mark\nexpect-log Successfully loaded game config\n", 1, "line 2: no log line since the mark holds"},
        {"wait-until-log No such line max 1\n", 1, "line 1: no log line since the start holds \"No such line\" within 1 s"},
        // Comparisons and set-up that hold.
        {"expect wave >= 1\nexpect wave < 2\nexpect soft != 0\nexpect tutorial_state \"TUTORIAL_START\"\n", 0, ""},
        {"give soft 25\ngive hard 7\nexpect soft 125\nexpect hard 7\nrestart\nexpect hard 7\n", 0, ""},
        {"mark\nwait-until popups [] max 1\nexpect-same wave\nexpect-change soft == 0\n", 0, ""},
        {"expect-log Successfully loaded game config\nmark\nexpect-no-log Successfully loaded\nexpect-absent nothing\n"
         "expect-absent towers.0\nexpect length(towers) 0\nexpect length(open_spots) >= 1\nexpect length(lose_panel) > 3\n",
         0, ""},
        // Wave 0 is wave 1 of a world never played past it; from a later wave the record stays.
        {"set-wave 12\nset-wave 1\nexpect highest_wave_index 11\nset-wave 0\nexpect wave 1\nexpect highest_wave_index 0\n",
         0, ""},
        // The scene after set-wave is the one a player sees: a checkpoint's banner is already up.
        {"set-wave 10\nexpect popups [\"WaveBanner\"]\nexpect banners.0.name \"WaveBanner\"\n"
         "expect banners.0.texts [\"  10\", \"Checkpoint\"]\n",
         0, ""},
        // The armoured bosses by their own names; a spawned boss brings its banner.
        {"spawn Boss0Armor 3\nspawn BossAlienArmored 2\nexpect enemy_list.0.kind \"Boss0Armor\"\n"
         "expect enemy_list.1.kind \"BossAlienArmored\"\nexpect enemy_list.0.level 3\nframes 1\n"
         "expect banner.boss true\nexpect paused true\n",
         0, ""},
    };
    for (const auto& c : cases) {
        TempDataFolder data;
        const fs::path file = data.Path() / "case.okscript";
        std::ofstream(file) << c.script;
        const GameResult r = RunGame(file, data.Path() / "game");
        EXPECT_EQ(r.status, c.status) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << r.output;
    }
}

}  // namespace
}  // namespace ok::test
