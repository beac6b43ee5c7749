/*
 * Tests which balance document ends up in force: the shipped one, or a replacement stored in the
 * data folder that counts only in developer mode. Each test builds a sandbox, arranges files and
 * settings, triggers a load, then checks the loaded name, whether the replacement file remains,
 * and often the exact log lines in order. The names "Shipped" and "Custom" tell the two sources
 * apart. A bad replacement falls back to the shipped document, but a bad shipped document leaves
 * nothing loaded. The last test exercises the replacement file's own storage directly.
 */
#include "config/GameConfigManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ConfigDocuments.h"
#include "config/ConfigSandbox.h"
#include "platform/AppSettings.h"

namespace ok {
namespace {

using nlohmann::json;

const char* const kLoadingDefault = "Loading default game config.";
const char* const kLoadingCustom = "Loading custom game config.";
const char* const kCustomFailed = "Error loading custom game config.";
const char* const kDefaultFailed = "Couldn't load default config file.";
// The time shown is the default timestamp of ValidDocument in UTC, which holds because the sandbox
// fixes the clock at offset 0. Changing that default means changing this text.
const std::string kShippedLoaded = "Successfully loaded game config \"Shipped\", last updated on 05 Mar 2026 02:07:09 PM.";
const std::string kCustomLoaded = "Successfully loaded game config \"Custom\", last updated on 13 Sep 2020 12:26:40 PM.";

std::string CustomDocument() { return test::Text(test::ValidDocument("Custom", 1'600'000'000)); }

// The manager's own lines, leaving out what the reader says about a document's contents.
std::vector<LogLine> ManagerLines(const LogCapture& log) {
    std::vector<LogLine> out;
    for (const LogLine& line : log.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test; a line that merely quotes one of these phrases further in is kept.
        if (line.text.rfind("Invalid game config: ", 0) == 0 || line.text.rfind("Couldn't read game config: ", 0) == 0)
            continue;
        out.push_back(line);
    }
    return out;
}

std::vector<LogLine> Expect(std::initializer_list<std::pair<LogLevel, std::string>> lines) {
    std::vector<LogLine> out;
    for (const auto& [level, text] : lines) out.push_back({level, text});
    return out;
}

// Compares level and text line by line, in order. The sizes are compared first, which keeps the
// index valid for both lists, and a mismatch prints the lines received so that a failure can be
// read without a debugger.
MATCHER_P(SameLines, expected, "") {
    if (arg.size() != expected.size()) {
        *result_listener << "got " << arg.size() << " lines";
        for (const LogLine& l : arg) *result_listener << "\n  [" << LogLevelName(l.level) << "] " << l.text;
        return false;
    }
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i].level != expected[i].level || arg[i].text != expected[i].text) {
            *result_listener << "line " << i << " is [" << LogLevelName(arg[i].level) << "] " << arg[i].text;
            return false;
        }
    }
    return true;
}

// Returns a reference into the loaded tree, so use it before the next load, which may free that
// tree. The fallback text is static so that a reference to it stays valid after the return.
const std::string& LoadedName() {
    static const std::string none = "(none)";
    return GameConfigManager::GameConfig() ? GameConfigManager::GameConfig()->name : none;
}

TEST(GameConfigManagerTest, WithoutTheDeveloperModeTheShippedDocumentIsLoadedAndAReplacementDeleted) {
    // Both rounds expect the same two lines, so deleting a stored replacement must happen without
    // a message.
    for (bool replacementStored : {true, false}) {
        test::ConfigSandbox sandbox;
        if (replacementStored) sandbox.WriteReplacement(CustomDocument());
        GameConfigManager::LoadConfig();
        EXPECT_EQ(LoadedName(), "Shipped");
        EXPECT_FALSE(sandbox.HasReplacement());
        EXPECT_THAT(sandbox.Logs().Lines(),
                    SameLines(Expect({{LogLevel::Info, kLoadingDefault}, {LogLevel::Info, kShippedLoaded}})));
    }
}

TEST(GameConfigManagerTest, WithTheDeveloperModeAStoredReplacementIsUsedAndKept) {
    test::ConfigSandbox sandbox;
    sandbox.SetDeveloperMode(true);
    sandbox.WriteReplacement(CustomDocument());
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Custom");
    EXPECT_EQ(sandbox.ReadReplacement(), CustomDocument());
    EXPECT_THAT(sandbox.Logs().Lines(), SameLines(Expect({{LogLevel::Info, kLoadingCustom}, {LogLevel::Info, kCustomLoaded}})));

    // Every battle start loads again, and the replacement holds while the mode stays on.
    sandbox.Logs().Clear();
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Custom");
    // Switching the mode off is followed by a load, and it is after that load that the replacement
    // file is gone.
    sandbox.SetDeveloperMode(false);
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Shipped");
    EXPECT_FALSE(sandbox.HasReplacement());
}

TEST(GameConfigManagerTest, WithTheDeveloperModeButNoReplacementTheShippedDocumentLoads) {
    test::ConfigSandbox sandbox;
    sandbox.SetDeveloperMode(true);
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Shipped");
    // No custom line and no error appear: having no replacement is a normal state, not a failed
    // load.
    EXPECT_THAT(sandbox.Logs().Lines(), SameLines(Expect({{LogLevel::Info, kLoadingDefault}, {LogLevel::Info, kShippedLoaded}})));
}

TEST(GameConfigManagerTest, AReplacementThatDoesNotLoadIsDeletedAndTheShippedDocumentUsed) {
    // Every case must end the same way, whether the text is not JSON at all or is a well-formed
    // document that breaks a rule. The 50 MB case puts spaces, which JSON allows, before a good
    // document, so only its size can get it refused. The lambdas run on the spot, because a tree
    // has to be edited before it becomes text.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no enemies", [] {
             json d = test::ValidDocument("Custom");
             d["balance"].erase("enemies");
             return test::Text(d);
         }()},
        {"empty file", ""},
        {"not JSON", "<html>502 Bad Gateway</html>"},
        {"truncated", CustomDocument().substr(0, 300)},
        {"50 MB", std::string(50u << 20, ' ') + CustomDocument()},
        {"short towers", [] {
             json d = test::ValidDocument("Custom");
             // Index 12 is the last of the thirteen towers, so the list is one short while every
             // remaining entry is still right.
             d["balance"]["towers"].erase(12);
             return test::Text(d);
         }()},
        {"a wave list ending in a modifier", [] {
             json d = test::ValidDocument("Custom");
             // World 0 normally ends with the keyframe numbered 9; this puts an "add" wave after
             // it.
             d["balance"]["worlds"][0]["waves"].push_back({{"number", 20}, {"duration", 5}, {"blend_mode_name", "add"}});
             return test::Text(d);
         }()},
    };
    for (const auto& [what, text] : cases) {
        test::ConfigSandbox sandbox;
        sandbox.SetDeveloperMode(true);
        sandbox.WriteReplacement(text);
        GameConfigManager::LoadConfig();
        EXPECT_EQ(LoadedName(), "Shipped") << what;
        EXPECT_FALSE(sandbox.HasReplacement()) << what;
        // The order shows the path taken: try the replacement, report the failure, then load the
        // shipped document as if no replacement had been there.
        EXPECT_THAT(ManagerLines(sandbox.Logs()), SameLines(Expect({{LogLevel::Info, kLoadingCustom},
                                                                    {LogLevel::Error, kCustomFailed},
                                                                    {LogLevel::Info, kLoadingDefault},
                                                                    {LogLevel::Info, kShippedLoaded}})))
            << what;
    }
}

TEST(GameConfigManagerTest, AShippedDocumentThatDoesNotLoadLeavesNoTreeAndSaysSo) {
    // An absent optional means the file itself is removed, while an empty string means a file with
    // nothing in it; both have to fail in the same way.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"garbage", "\x89PNG\r\n"},
        {"no towers", [] {
             json d = test::ValidDocument("Shipped");
             d["balance"]["towers"] = json::array();
             return test::Text(d);
         }()},
    };
    for (const auto& [what, text] : cases) {
        test::ConfigSandbox sandbox;
        GameConfigManager::LoadConfig();  // a good tree first: a failed load must not leave it in force
        ASSERT_EQ(LoadedName(), "Shipped");
        if (text) {
            sandbox.ShipDocument(*text);
        } else {
            sandbox.RemoveShippedDocument();
        }
        // Drops the lines of the successful first load, so the list below belongs to the failing
        // one alone.
        sandbox.Logs().Clear();
        GameConfigManager::LoadConfig();
        EXPECT_EQ(GameConfigManager::GameConfig(), nullptr) << what;
        EXPECT_THAT(ManagerLines(sandbox.Logs()),
                    SameLines(Expect({{LogLevel::Info, kLoadingDefault}, {LogLevel::Error, kDefaultFailed}})))
            << what;
    }
}

TEST(GameConfigManagerTest, SetCustomConfigStoresTheTextAsGivenAndLoadsIt) {
    test::ConfigSandbox sandbox;
    sandbox.SetDeveloperMode(true);
    // The added newline has no meaning in JSON, so finding it in the file shows that the text was
    // stored as received and not written out again from a parsed tree.
    GameConfigManager::SetCustomConfig(CustomDocument() + "\n");
    EXPECT_EQ(sandbox.ReadReplacement(), CustomDocument() + "\n");
    EXPECT_EQ(LoadedName(), "Custom");

    // A broken download is refused at once, and the shipped document takes over.
    sandbox.Logs().Clear();
    GameConfigManager::SetCustomConfig("{\"name\": \"Half");
    EXPECT_EQ(LoadedName(), "Shipped");
    EXPECT_FALSE(sandbox.HasReplacement());
    EXPECT_TRUE(sandbox.Logs().Has(LogLevel::Error, kCustomFailed));

    // LoadDefault always drops the replacement, developer mode or not.
    GameConfigManager::SetCustomConfig(CustomDocument());
    ASSERT_EQ(LoadedName(), "Custom");
    GameConfigManager::LoadDefault();
    EXPECT_EQ(LoadedName(), "Shipped");
    EXPECT_FALSE(sandbox.HasReplacement());
}

TEST(GameConfigManagerTest, AHeldTreeOutlivesTheNextLoad) {
    test::ConfigSandbox sandbox;
    GameConfigManager::LoadConfig();
    // Shares ownership of the tree, so the next load can replace the manager's tree without
    // freeing this one.
    const auto held = GameConfigManager::SharedGameConfig();
    sandbox.ShipDocument(test::Text(test::ValidDocument("Next")));
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Next");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name, "Shipped");
    // Looks past the name into the contents, to show that the whole tree is still there: 39 is the
    // number of entries in kEnemyNames.
    EXPECT_EQ(held->balance.enemies.size(), 39u);
}

TEST(GameConfigManagerTest, TheDeveloperModeComesFromTheSettingsFileOrTheEnvironment) {
    test::ConfigSandbox sandbox;
    // Reload can change any setting, while the sandbox puts back only the developer mode, so the
    // whole object is copied here and assigned back at the end.
    const AppSettings saved = AppSettings::Get();
    const char* env = std::getenv("OVENKEEP_DEVELOPER_MODE");
    // Held as a string, because the pointer from getenv may not survive the changes to the
    // environment below. An absent optional records that the variable was not set.
    const std::optional<std::string> savedEnv = env ? std::optional<std::string>(env) : std::nullopt;
    ::unsetenv("OVENKEEP_DEVELOPER_MODE");

    sandbox.WriteReplacement(CustomDocument());
    sandbox.Data().Write("settings.json", R"({"developer_mode": true})");
    AppSettings::Reload();
    EXPECT_TRUE(AppSettings::Get().developerMode);
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Custom");

    ::setenv("OVENKEEP_DEVELOPER_MODE", "0", 1);
    // The settings file still says true, so a false result shows that the environment wins over
    // the file.
    AppSettings::Reload();
    EXPECT_FALSE(AppSettings::Get().developerMode);
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Shipped");

    // Switching it on in the game is saved for the next start.
    ::unsetenv("OVENKEEP_DEVELOPER_MODE");
    AppSettings::Get().developerMode = true;
    AppSettings::Get().Save();
    // Turned off in memory only, after saving, so that a true value following the reload must have
    // come from the file.
    AppSettings::Get().developerMode = false;
    AppSettings::Reload();
    EXPECT_TRUE(AppSettings::Get().developerMode);

    // If the variable was unset at the start, nothing needs doing, since it was removed again
    // above.
    if (savedEnv) ::setenv("OVENKEEP_DEVELOPER_MODE", savedEnv->c_str(), 1);
    AppSettings::Get() = saved;
}

TEST(CustomGameConfigTest, TheReplacementFileLivesInTheDataFolder) {
    test::ConfigSandbox sandbox;
    // Refers to the manager's own store, so what is saved or cleared here is what LoadConfig will
    // find.
    const CustomGameConfig& custom = GameConfigManager::customGameConfig;
    EXPECT_EQ(custom.GetFullPath(), sandbox.Data().File("custom_game_config.json"));
    EXPECT_FALSE(custom.IsAvailable());
    EXPECT_FALSE(custom.Load());
    custom.Clear();  // nothing to delete: quiet
    EXPECT_EQ(sandbox.Logs().Count(LogLevel::Error), 0);

    EXPECT_TRUE(custom.Save("{\"a\": 1}"));
    EXPECT_TRUE(custom.IsAvailable());
    EXPECT_EQ(custom.Load(), "{\"a\": 1}");
    // The second text is shorter than the first, so any leftover of the old contents would show.
    EXPECT_TRUE(custom.Save("x"));
    EXPECT_EQ(custom.Load(), "x") << "a save replaces the whole file";
    custom.Clear();
    EXPECT_FALSE(custom.IsAvailable());

    // A folder where the file should be is not a replacement.
    std::filesystem::create_directories(custom.GetFullPath());
    EXPECT_FALSE(custom.IsAvailable());
    EXPECT_FALSE(custom.Save("x"));
    EXPECT_TRUE(sandbox.Logs().Contains("Couldn't save custom game config: "));
    sandbox.SetDeveloperMode(true);
    // Even in developer mode, a folder at that path is passed over and the shipped document loads.
    GameConfigManager::LoadConfig();
    EXPECT_EQ(LoadedName(), "Shipped");
}

}  // namespace
}  // namespace ok
