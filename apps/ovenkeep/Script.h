#pragma once
// The scenario language of the headless game: one command a line, '#' starts a comment.
//
//   frames N               run N frames at 60 Hz
//   seconds S              run S seconds at 60 Hz
//   tap-spot ID            tap the tower spot with that id
//   tap-tower ID           tap the tower standing on that spot
//   tap-world X Y          tap the battlefield at a world position
//   tap-drone [N]          tap the flying drone where it is (N taps in one frame, 1 when left out)
//   tap-outside            tap a place on screen where neither a panel nor a spot nor a button is
//   press NAME             press the button with that object name ("Panel/Button" narrows it down)
//   hold NAME SECONDS      hold the button down that long, then let go
//   hold-down NAME         put the pointer down on the button and keep it there
//   release                let the pointer go again
//   skip-advert            skip the advert on screen
//   open PANEL             open a panel by its name, as its button in the game does
//   clock +SECONDS         wind the device clock only, as a player would (negative winds it back);
//                          frames and seconds are real time: the device clock, the steady clock
//                          and the server's clock all move on with them, also while the app is left
//   leave / return         the app goes to the background / comes back
//   restart                quit normally (the quit hook runs) and start the app again over the
//                          same data folder
//   crash                  end the app with no quit hook, then start it again
//   state                  print the game's state as one JSON line
//   expect PATH [OP] VALUE stop with status 1 unless the state's PATH (a.b.0.c; a part in double
//                          quotes may hold dots and slashes: server_requests."/time") compares to VALUE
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
//   advert ready PLACEMENT yes|no
//                          hold the placement's advert ready or not ready ("rewardedVideoIdleBonus")
//   advert error TEXT      the advert service reports an error (ending the advert on screen)
//   grant-chest SIZE       a chest of that size (small, medium, large) for the world being played:
//                          its cards drawn, added and saved, and its opening shown, as a claim does
//   spawn KIND LEVEL       one more enemy of that kind (Devil, Boss0Naked, Boss0Armor, ...) at the
//                          portal, outside the wave's schedule; the wave counts it among the
//                          enemies it expects, and a boss raises the boss banner
//   doc ID TEXT            write the saved document ID (the rest of the line, JSON or not: broken
//                          documents are set-up too); the game reads it when it next loads it
//   pref KEY N             set the integer preference KEY (may hold spaces) and save preferences
//   zone +HH:MM            the device's time zone from now on (UTC offset; -05:00 west)
//   app-version TEXT       the version the app runs as from its next start (restart or crash)
//   balance FILE           developer mode on and FILE as the replacement balance, used from the
//                          next battle set-up (FILE relative to the script's folder)
//
// The liveops service the game talks to runs inside the runner on a loopback port, serving a
// copy of the build's liveops folder; these steer it:
//   server time +S         its clock S seconds on (negative: back); only the server's clock moves
//   server time at T       its clock reads T (seconds since 1970 UTC) and runs on from there
//   server off / on        connections are refused / accepted again
//   server answer PATH STATUS [BODY]
//                          PATH answers STATUS with BODY (the rest of the line) from now on
//   server hang PATH       PATH is never answered (the game's own time-out ends the request)
//   server clear [PATH]    PATH (else every path) answers as usual again
//   server file NAME TEXT  the served file okp/NAME holds TEXT (the rest of the line)
//
// Checks of what the game saved:
//   expect-doc ID POINTER [OP] VALUE
//                          the saved document ID at the JSON pointer (/a/0/b) compares to VALUE
//   expect-pref KEY [OP] N the preference KEY (0 when unset) compares to N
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
        TapDrone,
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
        Crash,
        Doc,
        Pref,
        Zone,
        AppVersion,
        Balance,
        ServerShift,
        ServerTimeAt,
        ServerOff,
        ServerOn,
        ServerAnswer,
        ServerHang,
        ServerClear,
        ServerFile,
        ExpectDoc,
        ExpectPref,
        AdvertReady,
        AdvertError,
        GrantChest,
        Open,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    long count = 0;        // frames, spot id, wave, amount given
    double amount = 0;     // seconds, clock offset, x, time limit
    double amount2 = 0;    // y
    std::string name;      // button name, state path, log text
    std::string op = "==";  // comparison of expect, wait-until, expect-change
    std::string value;     // expected JSON value, a document's or a served file's text, a body
    std::string key;       // document id, preference key, served path or file name
};

class Script {
public:
    static constexpr double kDefaultWaitSeconds = 600.0;

    // Returns none and fills error ("line 3: ...") for an unknown command or a bad argument.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, std::string& error);
};

}  // namespace ok::app
