/*
 * Turns a recorded run into text, one event per line, and reads that text back. A JournalWriter
 * registers itself with Actions, stamps each action it is handed with the current frame and phase,
 * and on Finish adds the closing digests and saves the file. Journal::Parse goes the other way,
 * from header lines through ReadHeader to entries through ReadBody, and stops at the first line it
 * cannot accept. LineOf with ArgsText and ReadBody with ReadArg are two halves of one format, so a
 * change to a word or an argument has to be made in both.
 */
#include "Journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "GameStateJson.h"
#include "ui/actions/PanelByName.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Hash.h"
#include "towers/TowerTypeName.h"
#include "ui/UIManager.h"

namespace ok::app {
namespace {

// Text writes this as the first line and Parse looks for it in the first line that has words, so
// changing it makes the journals already recorded unreadable.
constexpr const char* kMagic = "ovenkeep-journal 1";

// The buffer holds two digits and the terminating null. The width of two keeps a leading zero, so
// byte 10 gives "0a" and 16 bytes give 32 characters.
std::string Hex(const std::array<std::uint8_t, 16>& digest) {
    std::string out;
    char buffer[3];
    for (std::uint8_t byte : digest) {
        std::snprintf(buffer, sizeof buffer, "%02x", byte);
        out += buffer;
    }
    return out;
}

// True only when the whole text is a number that fits T. from_chars stops at the first character
// it cannot use, so "12x" leaves ptr before the end and is refused. In that case out already holds
// 12, so callers must not use out after a false.
template <typename T>
bool Number(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::optional<int> TowerKindNamed(std::string_view name) {
    for (int i = 0; i < kTowerTypeCount; ++i) {
        if (TowerTypeName(static_cast<TowerType>(i)) == name) return i;
    }
    return std::nullopt;
}

// Writes just the arguments that the action's uses mask names, each with a leading space so the
// result can follow the action's word directly. Tower kind and setting share a.kind, and value and
// panel share a.value; the mask decides under which key the number appears. An index outside its
// name table is written as a number, which keeps the lookup within bounds.
std::string ArgsText(ActionKind kind, const ActionArgs& a) {
    const uint8_t uses = InfoOf(kind).uses;
    std::string out;
    if (uses & kArgSpot) out += " spot=" + std::to_string(a.spot);
    if (uses & kArgTowerKind) {
        const bool known = a.kind >= 0 && a.kind < kTowerTypeCount;
        out += " kind=" + (known ? std::string(TowerTypeName(static_cast<TowerType>(a.kind))) : std::to_string(a.kind));
    }
    if (uses & kArgSetting) out += " setting=" + std::to_string(a.kind);
    if (uses & kArgValue) out += " value=" + std::to_string(a.value);
    if (uses & kArgPanel) {
        const bool known = a.value >= 0 && a.value < static_cast<int>(UIManager::PanelNames.size());
        out += " panel=" + (known ? std::string(UIManager::PanelNames[static_cast<std::size_t>(a.value)]) : std::to_string(a.value));
    }
    return out;
}

// "key=value" into the action's arguments.
bool ReadArg(const std::string& word, ActionArgs& args, std::string& error) {
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos) {
        error = "expected key=value, got \"" + word + "\"";
        return false;
    }
    // The split is at the first equals sign, so any later one stays in the value.
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    // Stays false for a key that matches no branch, so unknown keys and unreadable values end in
    // the same error.
    bool ok = false;
    if (key == "spot") ok = Number(value, args.spot);
    else if (key == "value") ok = Number(value, args.value);
    else if (key == "setting") ok = Number(value, args.kind);
    else if (key == "kind") {
        const auto kind = TowerKindNamed(value);
        // The name is tried first and a plain number second, the two forms ArgsText can write for
        // a tower kind.
        ok = kind.has_value() || Number(value, args.kind);
        if (kind) args.kind = *kind;
    } else if (key == "panel") {
        const auto panel = PanelIndexNamed(value);
        ok = panel.has_value();
        if (panel) args.value = *panel;
    }
    if (!ok) error = "bad argument \"" + word + "\"";
    return ok;
}

// Any run of whitespace separates words, including the carriage return of a file with Windows line
// ends.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads one header line. w must hold at least the key, and rest is the untouched text after it,
// used for made-by because a command contains spaces. Other keys take exactly one value; a value
// that fails its check falls through to the shared error at the bottom.
bool ReadHeader(const std::vector<std::string>& w, const std::string& rest, JournalHeader& h, std::string& error) {
    const std::string& key = w[0];
    if (key == "made-by") {
        h.madeBy = rest;
        return true;
    }
    if (w.size() != 2) {
        error = "\"" + key + "\" needs one value";
        return false;
    }
    if (key == "seed" && Number(w[1], h.seed)) return true;
    if (key == "world" && Number(w[1], h.world) && h.world >= 1) return true;
    if (key == "start" && (w[1] == "script" || w[1] == "sim")) {
        h.start = w[1];
        return true;
    }
    if (key == "speed") {
        char* end = nullptr;
        const double v = std::strtod(w[1].c_str(), &end);
        // An end pointer at the start means no number was read, and one short of the terminator
        // means something trails it. The comparison with zero also turns away NaN.
        if (end != w[1].c_str() && *end == '\0' && v > 0) {
            h.speed = static_cast<float>(v);
            return true;
        }
    }
    error = "bad header line \"" + key + " " + w[1] + "\"";
    return false;
}

// Reads what follows the frame stamp. w[0] is the stamp and w[1] the verb, so the caller must have
// checked for two words. The set-up verbs are compared before the action words, so an action
// sharing one of their words would not be reached.
bool ReadBody(const std::vector<std::string>& w, JournalEntry& e, std::string& error) {
    const std::string& verb = w[1];
    auto needs = [&](std::size_t n) {
        // The two added words are the stamp and the verb: "give" needs 2 values, so its line has 4
        // words.
        if (w.size() == n + 2) return true;
        error = "\"" + verb + "\" needs " + std::to_string(n) + " value(s)";
        return false;
    };
    using Type = JournalEntry::Type;
    if (verb == "give") {
        e.type = Type::Give;
        if (!needs(2)) return false;
        e.name = w[2];
        // The comma expression stores the message and then yields false, so the failure fits in
        // one return.
        return (e.name == "soft" || e.name == "hard") && Number(w[3], e.count) ? true : (error = "bad give", false);
    }
    if (verb == "set-wave" || verb == "background") {
        e.type = verb == "set-wave" ? Type::SetWave : Type::Background;
        return needs(1) && (Number(w[2], e.count) ? true : (error = "bad number \"" + w[2] + "\"", false));
    }
    if (verb == "spawn") {
        e.type = Type::Spawn;
        if (!needs(2)) return false;
        e.name = w[2];
        return Number(w[3], e.count) ? true : (error = "bad level \"" + w[3] + "\"", false);
    }
    if (verb == "grant-chest") {
        e.type = Type::GrantChest;
        if (!needs(1)) return false;
        e.name = w[2];
        return e.name == "small" || e.name == "medium" || e.name == "large" ? true : (error = "bad chest \"" + e.name + "\"", false);
    }
    if (verb == "clock") {
        e.type = Type::Clock;
        if (!needs(1)) return false;
        char* end = nullptr;
        e.seconds = std::strtod(w[2].c_str(), &end);
        return end != w[2].c_str() && *end == '\0' ? true : (error = "bad seconds \"" + w[2] + "\"", false);
    }
    if (verb == "restart") {
        e.type = Type::Restart;
        return needs(0);
    }
    if (verb == "end") {
        e.type = Type::End;
        if (!needs(2) || w[2].rfind("state=", 0) != 0 || w[3].rfind("documents=", 0) != 0) {
            error = "end needs state=DIGEST documents=DIGEST";
            return false;
        }
        // 6 and 10 are the lengths of "state=" and "documents=", whose presence was checked just
        // above.
        e.name = w[2].substr(6);
        e.documents = w[3].substr(10);
        return true;
    }
    const auto kind = ActionKindNamed(verb);
    if (!kind) {
        error = "unknown action \"" + verb + "\"";
        return false;
    }
    e.type = Type::Action;
    e.action = *kind;
    // An argument that is not on the line keeps the default ActionArgs gives it.
    for (std::size_t i = 2; i < w.size(); ++i) {
        if (!ReadArg(w[i], e.args, error)) return false;
    }
    return true;
}

}  // namespace

// The stamp is the frame, followed by a dot and the phase unless the entry happened between
// frames. A restart between frames after frame 120 becomes "120 restart".
std::string Journal::LineOf(const JournalEntry& e) {
    std::string out = std::to_string(e.frame);
    if (e.phase != ActionPhase::BetweenFrames) out += "." + std::string(ActionPhaseName(e.phase));
    using Type = JournalEntry::Type;
    switch (e.type) {
        case Type::Action: return out + " " + std::string(InfoOf(e.action).word) + ArgsText(e.action, e.args);
        case Type::Give: return out + " give " + e.name + " " + std::to_string(e.count);
        case Type::SetWave: return out + " set-wave " + std::to_string(e.count);
        case Type::Spawn: return out + " spawn " + e.name + " " + std::to_string(e.count);
        case Type::GrantChest: return out + " grant-chest " + e.name;
        case Type::Clock: {
            char buffer[64];
            // Seventeen significant digits are enough for a double to read back as exactly the
            // same value.
            std::snprintf(buffer, sizeof buffer, "%.17g", e.seconds);
            return out + " clock " + buffer;
        }
        case Type::Background: return out + " background " + std::to_string(e.count);
        case Type::Restart: return out + " restart";
        case Type::End: return out + " end state=" + e.name + " documents=" + e.documents;
    }
    return out;
}

std::string Journal::Text() const {
    std::string out = std::string(kMagic) + "\n";
    // Parse drops this line as a comment.
    out += "# Replay: ovenkeep --headless --replay FILE. Re-record: scripts/record-replays FILE.\n";
    if (!header.madeBy.empty()) out += "made-by " + header.madeBy + "\n";
    out += "start " + header.start + "\n";
    out += "seed " + std::to_string(header.seed) + "\n";
    out += "world " + std::to_string(header.world) + "\n";
    char speed[32];
    std::snprintf(speed, sizeof speed, "%g", static_cast<double>(header.speed));
    out += std::string("speed ") + speed + "\n";
    for (const JournalEntry& e : entries) out += LineOf(e) + "\n";
    return out;
}

std::optional<Journal> Journal::Parse(const std::string& text, std::string& error) {
    Journal journal;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool magic = false;
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before the line is split, so no value in a journal can contain a hash
        // sign.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        // The message may be error itself, passed back in by reference. The new text is fully
        // built before it is assigned, so the old one is still intact while being read.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!magic) {
            if (line.find(kMagic) == std::string::npos) return fail("not an Oven Keep journal (expected \"" + std::string(kMagic) + "\")");
            magic = true;
            continue;
        }
        const char first = w[0][0];
        // A leading digit marks an entry, since every entry starts with its frame; anything else
        // is taken as a header line.
        if (first < '0' || first > '9') {
            // Skips the key and the one separator after it: for "made-by" at the start of the
            // line, at is 7 and rest begins at 8. The min covers a key that ends the line, where
            // at + 1 would lie past the end.
            const std::size_t at = line.find(w[0]) + w[0].size();
            std::string rest = line.substr(std::min(line.size(), at + 1));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
            if (!journal.entries.empty()) return fail("header line after the first entry");
            if (!ReadHeader(w, rest, journal.header, error)) return fail(error);
            continue;
        }
        if (w.size() < 2) return fail("an entry needs a frame and a verb");
        JournalEntry e;
        e.line = number;
        const std::string& stamp = w[0];
        const std::size_t dot = stamp.find('.');
        // Without a dot the position is npos, and substr then takes the whole stamp.
        if (!Number(std::string_view(stamp).substr(0, dot), e.frame) || e.frame < 0) return fail("bad frame \"" + stamp + "\"");
        if (dot != std::string::npos) {
            const auto phase = ActionPhaseNamed(stamp.substr(dot + 1));
            // LineOf writes no suffix for BetweenFrames, so spelling that phase out is refused and
            // each stamp has a single form.
            if (!phase || *phase == ActionPhase::BetweenFrames) return fail("bad phase \"" + stamp + "\"");
            e.phase = *phase;
        }
        if (!journal.entries.empty()) {
            const JournalEntry& before = journal.entries.back();
            if (before.type == JournalEntry::Type::End) return fail("nothing may follow the end");
            // Equal frames are allowed, as several things can happen in one frame; their order in
            // the file is the order they happened.
            if (e.frame < before.frame) return fail("frames must not go back");
        }
        if (!ReadBody(w, e, error)) return fail(error);
        journal.entries.push_back(std::move(e));
    }
    if (!magic) {
        error = "the journal is empty";
        return std::nullopt;
    }
    // The end line carries the digests a replay is compared with, so a journal cut short is
    // refused here.
    if (journal.entries.empty() || journal.entries.back().type != JournalEntry::Type::End) {
        error = "the journal has no end line (the recording did not finish)";
        return std::nullopt;
    }
    return journal;
}

// Actions keeps a pointer to this object, which is why the class cannot be copied and must stay
// alive while it is registered.
JournalWriter::JournalWriter(JournalHeader header) {
    journal_.header = std::move(header);
    Actions::SetRecorder(this);
}

// Leaves no pointer to a destroyed writer behind when the run stops without Finish; after Finish
// it only clears the slot again.
JournalWriter::~JournalWriter() { Actions::SetRecorder(nullptr); }

void JournalWriter::Record(ActionKind kind, const ActionArgs& args) {
    // Background frames counted so far came before this action, so their line has to go in first.
    FlushBackground();
    JournalEntry e;
    e.frame = frame_;
    e.phase = ActionMoment::Current();
    e.action = kind;
    // Only the arguments the action reads, so a line reads back to the same entry.
    const uint8_t uses = InfoOf(kind).uses;
    if (uses & kArgSpot) e.args.spot = args.spot;
    if (uses & (kArgTowerKind | kArgSetting)) e.args.kind = args.kind;
    if (uses & (kArgValue | kArgPanel)) e.args.value = args.value;
    journal_.entries.push_back(e);
}

// The caller fills in the type and its values; frame and phase are overwritten here.
void JournalWriter::SetUp(JournalEntry entry) {
    FlushBackground();
    entry.frame = frame_;
    entry.phase = ActionPhase::BetweenFrames;
    journal_.entries.push_back(std::move(entry));
}

void JournalWriter::BackgroundFrame() { ++backgroundFrames_; }

// Turns the counted background frames into one entry. Every method that adds an entry or advances
// the frame calls this first, so the entry gets the frame at which the app was away: three
// background frames after 40 completed ones give "40 background 3".
void JournalWriter::FlushBackground() {
    if (backgroundFrames_ == 0) return;
    JournalEntry e;
    e.type = JournalEntry::Type::Background;
    e.frame = frame_;
    e.count = backgroundFrames_;
    backgroundFrames_ = 0;
    journal_.entries.push_back(e);
}

// Call once, when the run is over: the digests describe the game and the data folder as they are
// at this moment. The recorder is removed before saving, so later actions no longer reach the
// journal.
bool JournalWriter::Finish(const std::string& path, std::string& error) {
    FlushBackground();
    JournalEntry end;
    end.type = JournalEntry::Type::End;
    end.frame = frame_;
    end.name = StateDigest();
    end.documents = DocumentsDigest();
    journal_.entries.push_back(end);
    Actions::SetRecorder(nullptr);
    return WriteFileAtomic(path, journal_.Text(), &error);
}

std::string StateDigest() {
    // The entries the state had when journals began: an entry added to the state since (a view of
    // the screen, say) leaves the journals recorded before it replayable.
    static constexpr std::array<std::string_view, 29> kDigested{
        "advert", "banner", "blur", "buttons", "enemies", "enemies_by_kind", "enemy_positions",
        "expected_this_wave", "fast_forward", "game_duration", "hard", "highest_wave_index",
        "kills_this_wave", "log", "lose_panel", "open_spots", "paused", "popup_stack", "popups",
        "protection", "retry_attempt", "selected_spot", "soft", "towers", "try_again",
        "tutorial_state", "wave", "wave_index", "world"};
    const nlohmann::json state = GameStateJson({});
    // A json object keeps its keys sorted, so the dumped text does not depend on the order of
    // insertion. A listed key that the state lacks is left out instead of being hashed as null.
    nlohmann::json digested = nlohmann::json::object();
    for (std::string_view key : kDigested) {
        if (const auto it = state.find(key); it != state.end()) digested[std::string(key)] = *it;
    }
    return Hex(Md5(digested.dump()));
}

// Hashes the name and content of each regular file directly in the data folder; subfolders are not
// entered. If the folder cannot be opened, the loop does not run and the digest is that of an
// empty text.
std::string DocumentsDigest() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(DataFolder::Path(), ec)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    // Directory iteration has no defined order, so without sorting the same files could give
    // different digests.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const fs::path& file : files) {
        all += file.filename().string();
        // The null byte marks where the name ends, so that "ab" holding "c" and "a" holding "bc"
        // do not run together into the same text.
        all += '\0';
        all += ReadWholeFile(file).value_or("");
        all += '\0';
    }
    return Hex(Md5(all));
}

}  // namespace ok::app
