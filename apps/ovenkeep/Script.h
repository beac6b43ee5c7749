#pragma once
// The scenario language of the headless game: one command a line, '#' starts a comment.
//
//   frames N               run N frames at 60 Hz
//   seconds S              run S seconds at 60 Hz
//   tap-spot ID            tap the tower spot with that id
//   tap-tower ID           tap the tower standing on that spot
//   tap-world X Y          tap the battlefield at a world position
//   tap-outside            tap a place on screen where neither a panel nor a spot nor a button is
//   press NAME             press the button with that object name ("Panel/Button" narrows it down)
//   hold NAME SECONDS      hold the button down that long, then let go
//   hold-down NAME         put the pointer down on the button and keep it there
//   release                let the pointer go again
//   skip-advert            skip the advert on screen
//   clock +SECONDS         move the device clock (negative winds it back)
//   leave / return         the app goes to the background / comes back
//   restart                quit and start the app again over the same data folder
//   state                  print the game's state as one JSON line
//   expect PATH [OP] VALUE stop with status 1 unless the state's PATH (a.b.0.c) compares to VALUE
//                          (JSON); OP is one of == != < <= > >= (== when left out); a PATH written
//                          length(PATH) stands for the number of entries of that array or object
//   expect-absent PATH     stop with status 1 unless the state has no PATH
//   wait-until PATH [OP] VALUE [max SECONDS]
//                          run frames until the comparison holds; status 1 when it has not after
//                          SECONDS (600 when left out)
//   mark                   remember the state as it is now, and where the log stands
//   expect-log TEXT        stop with status 1 unless a log line since the last mark (since the
//                          start, start-up included, before any mark) contains TEXT
//   expect-no-log TEXT     stop with status 1 if one does
//   wait-until-log TEXT [max SECONDS]
//                          run frames until one does
//   expect-same PATH       stop with status 1 unless PATH is what it was at the last mark
//   expect-change PATH OP N  compare the growth of the number at PATH since the last mark with N
//
// Set-up commands for tests and development (not a player's actions):
//   give soft N / give hard N  credit cookies or rainbow cookies through the game's own counters
//   set-wave N             jump to wave N as a wave skip does: saved, the battle built again, and
//                          frames run until its scene is up as a player sees it; set-wave 0 is
//                          wave 1 of a world never played past it (the highest wave lowered too)
//   grant-chest SIZE       a chest of that size (small, medium, large) for the world being played:
//                          its cards drawn, added and saved, and its opening shown, as a claim does
//   spawn KIND LEVEL       one more enemy of that kind (Devil, Boss0Naked, Boss0Armor, ...) at the
//                          portal, outside the wave's schedule; the wave counts it among the
//                          enemies it expects, and a boss raises the boss banner
#include <optional>
#include <string>
#include <vector>

namespace ok::app {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        TapSpot,
        TapTower,
        TapWorld,
        TapOutside,
        Press,
        Hold,
        HoldDown,
        Release,
        SkipAdvert,
        Clock,
        Leave,
        Return,
        Restart,
        State,
        Expect,
        ExpectAbsent,
        WaitUntil,
        ExpectLog,
        ExpectNoLog,
        WaitUntilLog,
        Mark,
        ExpectSame,
        ExpectChange,
        GiveSoft,
        GiveHard,
        SetWave,
        Spawn,
        GrantChest,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    long count = 0;        // frames, spot id, wave, amount given
    double amount = 0;     // seconds, clock offset, x, time limit
    double amount2 = 0;    // y
    std::string name;      // button name, state path, log text
    std::string op = "==";  // comparison of expect, wait-until, expect-change
    std::string value;     // expected JSON value
};

class Script {
public:
    static constexpr double kDefaultWaitSeconds = 600.0;

    // Returns none and fills error ("line 3: ...") for an unknown command or a bad argument.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::string& error);
};

}  // namespace ok::app
