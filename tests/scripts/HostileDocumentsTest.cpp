// Every saved document of a played game replaced, one at a time, by what an attacker or a broken
// disk leaves: the extremes of every whole number, every value swapped for another type, lists of
// 300,000 entries, and files that are empty, broken, a folder, a pipe, a link or nested too deep.
// The game must start, play, leave, come back and restart on each (under the sanitizer build a
// crash or an overflow fails the run), and every document the control run leaves alone stays
// byte-identical.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Plays far enough that most documents exist: towers, a wave change, currencies, a wave skip.
constexpr const char* kBaselineScript = R"(give soft 5000
give hard 50
tap-spot 0
seconds 0.5
press BuyButton
seconds 40
tap-spot 1
seconds 0.5
press BuyButton
set-wave 12
seconds 2
leave
clock +3600
return
seconds 2
)";

// What each hostile folder goes through: a start, play, the app in the background and back,
// and a restart on whatever the game saved meanwhile.
constexpr const char* kCaseScript = R"(seconds 1
leave
clock +60
return
seconds 1
restart
seconds 1
)";

constexpr std::size_t kHugeList = 300'000;


std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool IsDocument(const fs::path& path) {
    const std::string name = path.filename();
    return name == "preferences.json" || (path.extension().empty() && name.find(".tmp") == std::string::npos);
}

// Regular files of the folder by name; a document is compared by its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file(ec) && IsDocument(entry.path())) files[entry.path().filename()] = ReadFile(entry.path());
    return files;
}

// A played game's folder, with the documents this build's play does not reach yet taken from the
// known-good fixtures, so that every saved document is there to be broken.
class Baseline {
public:
    Baseline() {
        const fs::path script = folder.File("baseline.okscript");
        WriteFile(script, kBaselineScript);
        const GameResult played = RunGame(script, folder.Path());
        EXPECT_EQ(played.status, 0) << played.output;
        fs::remove(script);
        const fs::path fixtures = fs::path(OK_TESTS_DIR) / "persistence" / "fixtures";
        for (const auto& entry : fs::directory_iterator(fixtures)) {
            const fs::path target = folder.File(entry.path().stem());
            if (!fs::exists(target)) fs::copy_file(entry.path(), target);
        }
        const std::map<std::string, std::string> more = {
            {"data2", R"({"version": 1, "cards": [{"cardCategory": 0, "itemType": 1, "itemPropertyType": 0, "count": 3, "level": 1}]})"},
            {"settingsdata", R"({"version": 1, "musicMode": true, "soundMode": false, "graphicsMode": true, "sixtyFPSMode": true})"},
            {"world_0_rewards", R"({"version": 2, "claimed_items": [{"wave_number": 5}, {"wave_number": 10}]})"},
        };
        for (const auto& [id, text] : more)
            if (!folder.Exists(id)) folder.Write(id, text + "\n");
        documents = Snapshot(folder.Path());
    }

    TempDataFolder folder;
    std::map<std::string, std::string> documents;
};

const Baseline& SharedBaseline() {
    static const Baseline baseline;
    return baseline;
}

struct Case {
    std::string why;
    std::function<void(const fs::path& file)> apply;
};

// Every hostile variant of one document: its JSON walked leaf by leaf, then the file cases.
std::vector<Case> CasesFor(const std::string& text) {
    std::vector<Case> cases;
    const Json root = Json::parse(text, nullptr, false);
    auto replaced = [&root](const Json::json_pointer& at, Json value) {
        Json copy = root;
        copy[at] = std::move(value);
        return copy.dump(2);
    };
    auto add = [&cases](std::string why, std::string content) {
        cases.push_back({std::move(why), [content](const fs::path& file) { WriteFile(file, content); }});
    };
    const std::vector<std::pair<const char*, Json>> numbers = {
        {"int32 min", std::int64_t{-2147483648LL}}, {"int32 max", std::int64_t{2147483647}},
        {"int64 min", std::numeric_limits<std::int64_t>::min()}, {"uint64 max", std::numeric_limits<std::uint64_t>::max()},
        {"-1", -1}, {"0", 0}};
    const std::vector<std::pair<const char*, Json>> swaps = {
        {"text", "12"}, {"list", Json::array({1})}, {"object", Json::object({{"a", 1}})}, {"null", nullptr},
        {"boolean", true}, {"fraction", 0.5}, {"huge float", 1e308}};
    std::vector<std::pair<Json::json_pointer, const Json*>> pending = {{Json::json_pointer(), &root}};
    if (!root.is_discarded()) {
        while (!pending.empty()) {
            auto [at, value] = pending.back();
            pending.pop_back();
            const std::string where = at.to_string().empty() ? "/" : at.to_string();
            if (value->is_object()) {
                for (auto it = value->begin(); it != value->end(); ++it) pending.push_back({at / it.key(), &*it});
            } else if (value->is_array()) {
                for (std::size_t i = 0; i < value->size() && i < 2; ++i) pending.push_back({at / i, &(*value)[i]});
                const Json element = value->empty() ? Json(0) : value->front();
                add(where + " with 300,000 entries", replaced(at, Json(std::vector<Json>(kHugeList, element))));
            }
            if (at.empty()) continue;
            if (value->is_number_integer())
                for (const auto& [why, number] : numbers) add(where + " = " + why, replaced(at, number));
            for (const auto& [why, swap] : swaps)
                if (swap.type() != value->type()) add(where + " as " + why, replaced(at, swap));
        }
    }
    add("empty", "");
    add("a lone brace", "{");
    add("cut in half", text.substr(0, text.size() / 2));
    add("nested 100,000 deep", std::string(100'000, '[') + std::string(100'000, ']'));
    cases.push_back({"a folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }});
    cases.push_back({"a pipe", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0600); }});
    cases.push_back({"a link to another document", [](const fs::path& f) {
                         fs::remove(f), fs::create_symlink(f.parent_path() / (f.filename() == "hard" ? "game" : "hard"), f);
                     }});
    cases.push_back({"a link to a device", [](const fs::path& f) { fs::remove(f), fs::create_symlink("/dev/zero", f); }});
    cases.push_back({"a dangling link", [](const fs::path& f) { fs::remove(f), fs::create_symlink(f.string() + ".gone", f); }});
    // The game runs as whoever owns the folder; for root this file still reads.
    cases.push_back({"unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }});
    return cases;
}

class HostileDocumentsTest : public testing::TestWithParam<std::string> {};

TEST_P(HostileDocumentsTest, TheGamePlaysOnAndLeavesTheOtherDocumentsAlone) {
    const Baseline& baseline = SharedBaseline();
    const std::string& id = GetParam();
    ASSERT_TRUE(baseline.documents.contains(id)) << id << " is not among the saved documents";

    TempDataFolder scratch;
    const fs::path script = scratch.File("case.okscript");
    WriteFile(script, kCaseScript);
    // The documents a plain run leaves as they were must stay so whatever is in id.
    std::set<std::string> untouched;
    {
        TempDataFolder control;
        fs::copy(baseline.folder.Path(), control.Path(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        const GameResult r = RunGame(script, control.Path());
        ASSERT_EQ(r.status, 0) << r.output;
        for (const auto& [name, bytes] : Snapshot(control.Path()))
            if (baseline.documents.contains(name) && baseline.documents.at(name) == bytes) untouched.insert(name);
    }

    const std::vector<Case> cases = CasesFor(baseline.documents.at(id));
    int survived = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(id + ": " + c.why);
        TempDataFolder data;
        fs::copy(baseline.folder.Path(), data.Path(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        ASSERT_TRUE(fs::exists(data.File(id))) << "the copy lacks " << id;
        c.apply(data.File(id));
        const GameResult r = RunGame(script, data.Path());
        std::error_code ec;
        if (!fs::is_symlink(data.File(id), ec)) fs::permissions(data.File(id), fs::perms::owner_all, fs::perm_options::add, ec);
        EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
        const std::map<std::string, std::string> after = Snapshot(data.Path());
        bool othersKept = true;
        for (const std::string& name : untouched) {
            if (name == id) continue;
            const bool same = after.contains(name) && after.at(name) == baseline.documents.at(name);
            EXPECT_TRUE(same) << name << " changed";
            othersKept = othersKept && same;
        }
        for (const auto& [name, bytes] : after) {
            // The broken one stays as it is until the game next saves it.
            if (name == id) continue;
            EXPECT_FALSE(Json::parse(bytes, nullptr, false).is_discarded()) << name << " was left unreadable";
        }
        if (r.status == 0 && othersKept) ++survived;
    }
    RecordProperty("cases", static_cast<int>(cases.size()));
    std::printf("hostile %s: %zu cases, %d survived\n", id.c_str(), cases.size(), survived);
}

std::vector<std::string> DocumentIds() {
    return {"world_0_soft", "hard", "world_0_rewards", "world_1_rewards", "world_0_game_progress",
            "world_2_game_progress", "world_0_force_field", "towers", "app_version", "data2", "idle_bonus",
            "fast_forward", "worlds", "selected_world", "login_streak", "statsdata", "drone", "settingsdata",
            "game", "ui_state", "data3shop", "achdata", "challengesdata", "preferences.json"};
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySavedDocument, HostileDocumentsTest, testing::ValuesIn(DocumentIds()), TestName);

}  // namespace
}  // namespace ok::test
