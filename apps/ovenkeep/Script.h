#pragma once
// The scenario language of the headless game: one command a line, '#' starts a comment.
//
//   frames N            run N frames at 60 Hz
//   seconds S           run S seconds at 60 Hz
//   tap-spot ID         tap the tower spot with that id
//   tap-world X Y       tap the battlefield at a world position
//   press NAME          press the button with that object name
//   hold NAME SECONDS   hold the button down that long, then let go
//   clock +SECONDS      move the device clock (negative winds it back)
//   leave / return      the app goes to the background / comes back
//   restart             quit and start the app again over the same data folder
//   state               print the game's state as one JSON line
//   expect PATH VALUE   stop with status 1 unless the state's PATH (a.b.0.c) equals VALUE (JSON)
#include <optional>
#include <string>
#include <vector>

namespace ok::app {

struct ScriptCommand {
    enum class Kind { Frames, Seconds, TapSpot, TapWorld, Press, Hold, Clock, Leave, Return, Restart, State, Expect };
    Kind kind = Kind::Frames;
    int line = 0;
    long count = 0;        // frames, spot id
    double amount = 0;     // seconds, clock offset, x
    double amount2 = 0;    // y
    std::string name;      // button name, state path
    std::string value;     // expected JSON value
};

class Script {
public:
    // Returns none and fills error ("line 3: ...") for an unknown command or a bad argument.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::string& error);
};

}  // namespace ok::app
