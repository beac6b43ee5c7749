#pragma once
// The journal of a recorded run: what a replay needs to play the same game again on a fresh data
// folder — the seed, the world, the pace, how the run started — and then, one line each in the
// order they happened, the player's applied actions and a script's set-up commands, each with
// the frame it happened at. The last line holds digests of the final state and the saved
// documents, which the replay must reproduce. The format is described in the README.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/actions/ActionMoment.h"
#include "battle/actions/Actions.h"

namespace ok::app {

struct JournalHeader {
    std::uint32_t seed = 7;
    int world = 1;           // counts from 1
    float speed = 1.0f;      // the simulator's pace multiplier (1 for scripts)
    std::string start = "script";  // "script" or "sim": how the game was started
    std::string madeBy;      // the command that recorded it (re-recording runs it again)
};

struct JournalEntry {
    enum class Type { Action, Give, SetWave, Spawn, Clock, Background, Restart, End, GrantChest };
    Type type = Type::Action;
    long frame = 0;           // frames completed before it happened
    ActionPhase phase = ActionPhase::BetweenFrames;
    ActionKind action = ActionKind::PlaceTower;
    ActionArgs args;
    std::string name;         // give: "soft"/"hard"; spawn: enemy kind; grant-chest: size; end: state digest
    std::string documents;    // end: documents digest
    long count = 0;           // give: amount; set-wave: wave; spawn: level; background: frames
    double seconds = 0;       // clock
    int line = 0;
};

struct Journal {
    JournalHeader header;
    std::vector<JournalEntry> entries;

    // Returns none and fills error ("line 3: ...") for a line it cannot read.
    static std::optional<Journal> Parse(const std::string& text, std::string& error);
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] static std::string LineOf(const JournalEntry& entry);
};

// Writes a run down as it is played. The runner reports every frame it ticks.
class JournalWriter final : public IActionRecorder {
public:
    explicit JournalWriter(JournalHeader header);
    ~JournalWriter() override;
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Record(ActionKind kind, const ActionArgs& args) override;
    void FrameDone() {
        FlushBackground();
        ++frame_;
    }
    void SetUp(JournalEntry entry);
    // Frames the app spent in the background: the clock moved, nothing was drawn.
    void BackgroundFrame();
    // Closes the journal with the final digests and saves it; false with a message on failure.
    bool Finish(const std::string& path, std::string& error);

private:
    void FlushBackground();

    Journal journal_;
    long frame_ = 0;
    long backgroundFrames_ = 0;
};

// Digests of the game as it stands: its state as scripts see it, and the saved documents.
std::string StateDigest();
std::string DocumentsDigest();

}  // namespace ok::app
