/*
 * Carries out a parsed scenario against the headless game, and replays recorded journals in the
 * same way. Execute sends each command to a helper for its group, and a helper returns 0 to go on
 * or a nonzero status that ends the run. Time moves through RunFrames, which advances the
 * simulated clocks and the scenario's server together before it ticks the main loop, so commands
 * that inject input run a frame afterwards to let the game react. While a journal is being
 * recorded, set-up commands add entries to it, and Replay later applies such entries at the same
 * frame and phase, then compares digests of the result.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "GameStateJson.h"
#include "Hands.h"
#include "Journal.h"
#include "LiveopsControl.h"
#include "ScriptServer.h"
#include "SetUpCommands.h"
#include "battle/actions/Actions.h"
#include "battle/Battle.h"
#include "battle/drone/Drone.h"
#include "battle/drone/DroneEvent.h"
#include "battle/EnemyTemplateName.h"
#include "enemies/EnemiesController.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "economy/CoinsManager.h"
#include "config/CustomGameConfig.h"
#include "engine/AppLifecycle.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/actions/PanelByName.h"
#include "engine/SceneManager.h"
#include "persistence/AppVersion.h"
#include "persistence/DiskPersistentData.h"
#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/LocalClock.h"
#include "platform/Preferences.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/ManualSteadyClock.h"
#include "platform/SteadyClock.h"
#include "platform/RewardedAds.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "ui/CancelClickCatcher.h"

namespace ok::app {
namespace {
// A battle scene is up within a second of being built, or never.
constexpr long kSceneUpFrames = 60;

using nlohmann::json;

// "towers.0.level" -> "/towers/0/level"; a part in double quotes may hold dots and slashes
// (server_requests."/okp/version_android.txt").
json::json_pointer PointerOf(const std::string& path) {
    // The leading slash makes even a one-part path a valid pointer. Quotes only switch the meaning
    // of dots and are dropped themselves, while '~' and '/' inside a part become "~0" and "~1",
    // the JSON pointer escapes. So server_requests."/time" gives "/server_requests/~1time", one
    // key under server_requests rather than two levels.
    std::string pointer = "/";
    bool quoted = false;
    for (char ch : path) {
        if (ch == '"') quoted = !quoted;
        else if (ch == '.' && !quoted) pointer += '/';
        else if (ch == '~') pointer += "~0";
        else if (ch == '/') pointer += "~1";
        else pointer += ch;
    }
    return json::json_pointer(pointer);
}

constexpr std::string_view kLength = "length(";

// The value at a path, or the number of entries of the array or object a "length(PATH)" names;
// none when the state has nothing there (why says when it has, but not something to count).
std::optional<json> At(const json& state, std::string_view path, std::string* why = nullptr) {
    // Both ends must match, otherwise the text is taken as an ordinary path. For "length(towers)",
    // 14 characters long, the 7 of the prefix and the closing bracket go, which leaves the 6 of
    // "towers".
    const bool length = path.starts_with(kLength) && path.ends_with(')');
    if (length) path = path.substr(kLength.size(), path.size() - kLength.size() - 1);
    const auto pointer = PointerOf(std::string(path));
    // The check has to come before at(), which throws for a pointer that leads nowhere.
    if (!state.contains(pointer)) return std::nullopt;
    const json& value = state.at(pointer);
    if (!length) return value;
    if (value.is_array() || value.is_object()) return json(value.size());
    // Tells a value that cannot be counted apart from a missing one: both return none, but only
    // this case fills why.
    if (why != nullptr) *why = std::string(path) + " is " + value.dump() + ", which has no length";
    return std::nullopt;
}

// The top-level entry of the state a path reads.
std::string TopOf(std::string_view path) {
    // Stops at the first dot or closing bracket, so "length(towers.0.level)" and "towers.0.level"
    // both give "towers". A path with neither is returned whole.
    if (path.starts_with(kLength)) path.remove_prefix(kLength.size());
    return std::string(path.substr(0, path.find_first_of(".)")));
}

// Whether `actual OP expected` holds; ordering needs two numbers (why says what was wrong).
bool Holds(const json& actual, const std::string& op, const json& expected, std::string& why) {
    // Equality works on JSON of any type, and numbers compare by value, so 1 equals 1.0. Values of
    // different types, such as "1" and 1, are simply unequal.
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (!actual.is_number() || !expected.is_number()) {
        why = "cannot be ordered";
        return false;
    }
    // Ordering goes through double, so whole numbers beyond 2^53 may lose their last digits here.
    // The final return stands for ">=", and an operator not listed above would be treated as that
    // too.
    const double a = actual.get<double>(), b = expected.get<double>();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// Leaves "==" out of failure messages: they read "expected 5" for equality but "expected >= 5" for
// the rest.
std::string Expected(const std::string& op, const json& expected) {
    return (op == "==" ? std::string() : op + " ") + expected.dump();
}

}  // namespace

// Either argument may be null, and the runner then makes its own. The server starts at the device
// clock's time and reads clock_ for it, so clock_ must be declared before server_ in the class, as
// members are initialised in order of declaration. The body then puts both manual clocks in place
// of the process-wide ones, so the game reads time that moves only when the runner moves it.
ScriptRunner::ScriptRunner(std::shared_ptr<ManualLocalTimeProvider> clock, std::unique_ptr<LogCapture> log)
    : log_(log != nullptr ? std::move(log) : std::make_unique<LogCapture>(false)),
      clock_(clock != nullptr ? std::move(clock) : std::make_shared<ManualLocalTimeProvider>()),
      steady_(std::make_shared<ManualSteadyClock>()),
      server_(std::make_unique<ScriptServer>(clock_->GetTime().UtcSeconds())) {
    LocalClock::Set(clock_);
    SteadyClock::Set(steady_);
}

// Takes the runner's clocks out of the process-wide slots again, undoing the two calls at the end
// of the constructor.
ScriptRunner::~ScriptRunner() {
    LocalClock::Set(nullptr);
    SteadyClock::Set(nullptr);
}

// The one place where real time passes: all three clocks move by the same amount. The clock
// command goes round it and advances clock_ alone, which is how the device clock comes to disagree
// with the steady clock and the server's.
void ScriptRunner::Pass(double seconds) {
    clock_->Advance(seconds);
    steady_->Advance(seconds);
    server_->Pass(seconds);
}

// Rate and frame length are set together because durations are turned into frames with one and
// played with the other: at 30 frames a second, 2 seconds become 60 frames of 1/30 s. Zero or a
// negative rate is ignored, which also keeps the division valid.
void ScriptRunner::SetFrameRate(int fps) {
    if (fps <= 0) return;
    framesPerSecond_ = fps;
    frameTime_ = 1.0f / static_cast<float>(fps);
}

// Returns the code it was given, so that a caller can report and leave in one statement. The code
// must not be 0, or Run would carry on with the next command.
int ScriptRunner::Fail(const ScriptCommand& c, const std::string& why, int code) {
    std::fprintf(stderr, "ovenkeep: script line %d: %s\n", c.line, why.c_str());
    return code;
}

// Time advances before the tick, so the game already reads the new time in the frame it belongs
// to. The journal and then the frame hook come after the tick and see the finished frame. A count
// of zero or less does nothing.
void ScriptRunner::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        Pass(frameTime_);
        // In the background the app draws no frames; only the device clock moves on.
        if (inBackground_) {
            // Summed here because Return hands the total to the game as the length of the absence.
            // Clock commands given meanwhile do not add to it.
            backgroundSeconds_ += frameTime_;
            if (journal_ != nullptr) journal_->BackgroundFrame();
            continue;
        }
        // Must come before the tick: answers to requests of earlier frames are then already queued
        // for the main loop, and the frame in which the game hears them does not depend on the
        // machine's speed.
        server_->Settle();
        MainLoop::Tick(frameTime_);
        if (journal_ != nullptr) journal_->FrameDone();
        if (frameHook_) frameHook_();
    }
}

// Shared by restart (quit true) and crash (quit false), which differ only in whether the quit hook
// runs before the session ends. The clocks, the server, the log and the last mark are left alone,
// so a script can compare the state before and after with expect-same. False means the main scene
// could not be loaded.
bool ScriptRunner::Restart(bool quit) {
    if (quit) AppLifecycle::Quit();
    GameSession::End();
    // Applied between the two sessions, so the old one ends under the old version and the new one
    // starts under the new. The exchange empties nextVersion_, so a later restart does not assign
    // it again.
    if (nextVersion_) AppVersion::RunningText() = *std::exchange(nextVersion_, std::nullopt);
    if (sessionStart_) sessionStart_();
    MainScene::Register();
    // Without this, a restart after leave would bring up a new session whose frames RunFrames
    // keeps skipping.
    inBackground_ = false;
    // A pointer held in the old session is forgotten, otherwise the next hold would be refused as
    // already held down.
    heldAt_.reset();
    return SceneManager::Get().LoadSceneImmediate(MainScene::Name);
}

// Stops at the first command that fails and returns its code; the commands after it are not run.
int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (const int code = Execute(c); code != 0) return code;
    }
    return 0;
}

std::string ScriptRunner::StateLine() {
    const auto lines = log_->Lines();
    // Takes just the log lines that came since the last state line: with 10 reported and 13
    // captured, the last 3. The min keeps the start of the range within the log should it hold
    // fewer lines than were reported. The checks pass an empty list to GameStateJson instead, so
    // they do not use up lines meant for the next state command.
    std::vector<LogLine> fresh(lines.begin() + static_cast<std::ptrdiff_t>(std::min(logReported_, lines.size())), lines.end());
    logReported_ = lines.size();
    return GameStateJson(fresh).dump();
}

int ScriptRunner::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Frames: RunFrames(c.count); return 0;
        // Rounded to whole frames: at 60 a second, 0.5 gives 30 frames and 0.01 gives 1.
        case Kind::Seconds: RunFrames(std::lround(c.amount * framesPerSecond_)); return 0;
        // Moves the device clock without running a frame, so the game notices at its next one. It
        // goes into the journal as an entry of its own, since replayed frames alone would not
        // reproduce the jump.
        case Kind::Clock:
            clock_->Advance(c.amount);
            if (journal_ != nullptr) {
                JournalEntry moved;
                moved.type = JournalEntry::Type::Clock;
                moved.seconds = c.amount;
                journal_->SetUp(std::move(moved));
            }
            return 0;
        case Kind::Leave:
            // A second leave in a row must neither pause the app again nor set the time already
            // spent away back to zero.
            if (!inBackground_) {
                backgroundSeconds_ = 0.0;
                AppLifecycle::Pause(true);
            }
            inBackground_ = true;
            return 0;
        case Kind::Return:
            if (inBackground_) AppLifecycle::Pause(false, backgroundSeconds_);
            inBackground_ = false;
            return 0;
        case Kind::Restart:
            // Recorded before the restart happens, so the entry stands ahead of whatever the new
            // session adds to the journal.
            if (journal_ != nullptr) {
                JournalEntry restart;
                restart.type = JournalEntry::Type::Restart;
                journal_->SetUp(std::move(restart));
            }
            if (!Restart(true)) return Fail(c, "the battle scene could not be built again", 2);
            return 0;
        case Kind::State: std::puts(StateLine().c_str()); return 0;
        case Kind::Mark:
            // The whole state is kept, not one entry of it, because the path that a later check
            // asks for is not known yet. The log position is taken with it, so state and log
            // checks count from the same moment.
            mark_ = GameStateJson({});
            logMark_ = log_->Size();
            return 0;
        case Kind::TapSpot:
        case Kind::TapTower:
        case Kind::TapWorld:
        case Kind::TapDrone:
        case Kind::TapOutside:
        case Kind::Press:
        case Kind::Hold:
        case Kind::HoldDown:
        case Kind::Release:
        case Kind::SkipAdvert:
        case Kind::Open: return ExecuteTap(c);
        case Kind::Expect:
        case Kind::ExpectAbsent:
        case Kind::WaitUntil:
        case Kind::ExpectSame:
        case Kind::ExpectChange: return ExecuteCheck(c);
        case Kind::ExpectLog:
        case Kind::ExpectNoLog:
        case Kind::WaitUntilLog: return ExecuteLogCheck(c);
        case Kind::GiveSoft:
        case Kind::GiveHard:
        case Kind::SetWave:
        case Kind::Spawn:
        case Kind::GrantChest: return ExecuteSetUp(c);
        case Kind::Crash:
        case Kind::Doc:
        case Kind::Pref:
        case Kind::Zone:
        case Kind::AppVersion:
        case Kind::Balance: return ExecuteDevice(c);
        case Kind::ServerShift:
        case Kind::ServerTimeAt:
        case Kind::ServerOff:
        case Kind::ServerOn:
        case Kind::ServerAnswer:
        case Kind::ServerHang:
        case Kind::ServerClear:
        case Kind::ServerFile: return ExecuteServer(c);
        case Kind::ExpectDoc:
        case Kind::ExpectPref: return ExecuteSavedCheck(c);
        case Kind::AdvertReady:
        case Kind::AdvertError: return ExecuteAdvert(c);
    }
    return 0;
}

// Changes what surrounds the battle: saved files, time zone, version and balance. Apart from
// crash, these commands run no frame and start no new session, so the game meets the change when
// it next reads the thing concerned.
int ScriptRunner::ExecuteDevice(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // A journal replays actions and the battle's own set-up; these act on the device around it.
    if (journal_ != nullptr) return Fail(c, "this command cannot be recorded in a journal", 2);
    switch (c.kind) {
        case Kind::Crash:
            if (!Restart(false)) return Fail(c, "the battle scene could not be built again", 2);
            return 0;
        case Kind::Doc:
            if (!DiskPersistentData().Save(c.key, c.value)) return Fail(c, "the document " + c.key + " could not be written", 1);
            return 0;
        case Kind::Pref:
            Preferences::Get().SetInt(c.key, static_cast<int>(c.count));
            if (!Preferences::Get().Save()) return Fail(c, "the preferences could not be saved", 1);
            return 0;
        case Kind::Zone: clock_->SetUtcOffset(static_cast<std::int32_t>(c.amount)); return 0;
        // Only remembered here; Restart puts it into effect, for a crash as well as for a normal
        // quit.
        case Kind::AppVersion: nextVersion_ = c.value; return 0;
        case Kind::Balance: {
            std::filesystem::path file(c.value);
            // A relative path is taken from the script's folder when that is known, otherwise from
            // the working directory.
            if (file.is_relative() && !scriptFolder_.empty()) file = scriptFolder_ / file;
            const auto text = ReadWholeFile(file);
            // Read before developer mode is switched on, so an unreadable file leaves the settings
            // as they were.
            if (!text) return Fail(c, "cannot read the balance file " + file.string(), 2);
            AppSettings::Get().developerMode = true;
            if (!CustomGameConfig().Save(*text)) return Fail(c, "the replacement balance could not be written", 1);
            return 0;
        }
        default: return 0;
    }
}

int ScriptRunner::ExecuteServer(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    if (journal_ != nullptr) return Fail(c, "this command cannot be recorded in a journal", 2);
    if (!server_->Running()) return Fail(c, "the scenario's liveops service is not running", 1);
    LiveopsControl& control = server_->Control();
    // Only hang and answer fill this rule and break out of the switch to the SetRule call below.
    // The other commands act at once and return.
    LiveopsRule rule;
    switch (c.kind) {
        case Kind::ServerShift: control.ShiftTime(std::llround(c.amount)); return 0;
        case Kind::ServerTimeAt: control.SetTimeTo(c.count); return 0;
        case Kind::ServerOff:
        case Kind::ServerOn: server_->SetRefusing(c.kind == Kind::ServerOff); return 0;
        case Kind::ServerClear:
            if (c.key.empty()) control.ClearRules();
            else control.ClearRule(c.key);
            return 0;
        case Kind::ServerHang: rule.kind = LiveopsRule::Kind::Hang; break;
        case Kind::ServerAnswer:
            rule.status = static_cast<int>(c.count);
            rule.body = c.value;
            break;
        case Kind::ServerFile:
            if (!server_->WriteFile(c.key, c.value)) return Fail(c, "\"" + c.key + "\" is not a file name the service serves", 2);
            return 0;
        default: return 0;
    }
    if (!control.SetRule(c.key, std::move(rule))) return Fail(c, "the service takes no rule for " + c.key, 2);
    return 0;
}

int ScriptRunner::ExecuteSavedCheck(const ScriptCommand& c) {
    // A preference is compared as a whole number, a document's value as any JSON. parse throws on
    // malformed text, so the value must be valid JSON by the time it gets here.
    const json expected = c.kind == ScriptCommand::Kind::ExpectPref ? json(c.count) : json::parse(c.value);
    std::string why;
    if (c.kind == ScriptCommand::Kind::ExpectPref) {
        const int actual = Preferences::Get().GetInt(c.key, 0);
        if (Holds(json(actual), c.op, expected, why)) return 0;
        return Fail(c, "the preference \"" + c.key + "\" is " + std::to_string(actual) + ", expected " + Expected(c.op, expected), 1);
    }
    const auto text = DiskPersistentData().Load(c.key);
    if (!text) return Fail(c, "there is no saved document " + c.key, 1);
    // Parses without exceptions, because the doc command may have stored broken text on purpose;
    // such a document then fails the check with a message instead of ending the runner.
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return Fail(c, "the saved document " + c.key + " is not JSON", 1);
    const json::json_pointer pointer(c.name);
    if (!doc.contains(pointer)) return Fail(c, c.key + " has nothing at " + c.name, 1);
    const json& actual = doc.at(pointer);
    if (Holds(actual, c.op, expected, why)) return 0;
    return Fail(c, c.key + " " + c.name + " is " + actual.dump() + (why.empty() ? "" : " (" + why + ")") + ", expected " +
                       Expected(c.op, expected),
                1);
}

// Acts as the player's hand. Taps and holds go through injected input, while opening a panel and
// skipping an advert go through the battle's actions. Each successful command runs at least one
// frame, so the next command finds its effect. battle may be null when no battle is up, so the
// cases that need one test it first.
int ScriptRunner::ExecuteTap(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Battle* battle = ActiveBattle();
    switch (c.kind) {
        case Kind::TapSpot:
        case Kind::TapTower: {
            TowerSpot* spot = battle ? battle->GetTowerSpotManager()->GetTowerSpotById(static_cast<int>(c.count)) : nullptr;
            if (spot == nullptr) return Fail(c, "there is no tower spot " + std::to_string(c.count), 2);
            Vec2 at = spot->GetTransform().Position().XY();
            if (c.kind == Kind::TapTower) {
                const Tower* tower = spot->GetTower();
                if (tower == nullptr) return Fail(c, "no tower stands on spot " + std::to_string(c.count), 1);
                at = tower->Position();
            }
            // A spot is tapped at its own position, a tower at the tower's, which need not be the
            // same point.
            Input::Get().InjectTapAtWorld(at);
            RunFrames(1);
            return 0;
        }
        case Kind::TapWorld:
            Input::Get().InjectTapAtWorld({static_cast<float>(c.amount), static_cast<float>(c.amount2)});
            RunFrames(1);
            return 0;
        case Kind::TapDrone: {
            const DroneEvent* drone = battle != nullptr ? battle->GetDroneEvent() : nullptr;
            if (drone == nullptr || !drone->Active() || drone->GetDrone() == nullptr) return Fail(c, "no drone is flying", 1);
            // The taps after the first land in the same frame, before the finger's.
            for (long i = 1; i < c.count; ++i) battle->GetActions().Do(ActionKind::TapDrone);
            Input::Get().InjectTapAtWorld(drone->GetDrone()->DronePosition().XY());
            RunFrames(1);
            return 0;
        }
        case Kind::TapOutside: {
            const auto point = Hands::EmptyCanvasPoint();
            if (!point) return Fail(c, "the screen has no empty place to tap", 1);
            Hands::TapCanvas(*point);
            RunFrames(1);
            return 0;
        }
        case Kind::Press: {
            Button* button = Hands::FindButton(c.name);
            if (button == nullptr) return Fail(c, "there is no button named \"" + c.name + "\"", 2);
            // A button that exists but refuses the press is only logged as a warning and the
            // script goes on, so a script that depends on the press has to check its effect. A
            // name that matches no button does stop the script.
            if (!button->Press()) Log::Warning("Button \"" + c.name + "\" cannot be pressed now.");
            RunFrames(1);
            return 0;
        }
        case Kind::Hold:
        case Kind::HoldDown: {
            if (heldAt_) return Fail(c, "the pointer is already held down", 2);
            Button* button = Hands::FindButton(c.name);
            if (button == nullptr) return Fail(c, "there is no button named \"" + c.name + "\"", 2);
            // The point is kept so that the pointer goes up exactly where it went down, even if
            // the button has moved or vanished in between.
            heldAt_ = Hands::ScreenPointOf(*button);
            Input::Get().InjectPointerDown(*heldAt_);
            if (c.kind == Kind::HoldDown) {
                RunFrames(1);
                return 0;
            }
            // The press lasts for these frames: 1.5 seconds at 60 a second are 90. Control then
            // falls into Release, which finds heldAt_ set, lifts the pointer and runs one more
            // frame.
            RunFrames(std::lround(c.amount * framesPerSecond_));
            [[fallthrough]];
        }
        case Kind::Release:
            if (!heldAt_) return Fail(c, "release needs a button held down first", 2);
            Input::Get().InjectPointerUp(*heldAt_);
            heldAt_.reset();
            RunFrames(1);
            return 0;
        case Kind::SkipAdvert:
            if (battle == nullptr || !battle->GetActions().Do(ActionKind::SkipAdvert)) return Fail(c, "no advert can be skipped now", 1);
            RunFrames(1);
            return 0;
        case Kind::Open: {
            const auto panel = PanelIndexNamed(c.name);
            if (!panel) return Fail(c, "there is no panel named \"" + c.name + "\"", 2);
            if (battle == nullptr || !battle->GetActions().Do(ActionKind::OpenPanel, {.value = *panel})) {
                return Fail(c, "the panel \"" + c.name + "\" cannot be opened now", 1);
            }
            RunFrames(1);
            return 0;
        }
        default: return 0;
    }
}

int ScriptRunner::ExecuteCheck(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Expect:
        case Kind::WaitUntil: {
            const json expected = json::parse(c.value);
            // An expect is a wait-until with a limit of 0 frames, so both share the loop below.
            const long limit = c.kind == Kind::WaitUntil ? std::lround(c.amount * framesPerSecond_) : 0;
            const std::string top = TopOf(c.name);
            // The state is checked before the first frame runs, so a condition that already holds
            // costs no time. With a limit of 120 frames there are up to 121 checks, the last one
            // after the 120th frame.
            for (long frame = 0;; ++frame) {
                const json state = GameStateJson({}, top);
                std::string why;
                const std::optional<json> actual = At(state, c.name, &why);
                // Something must be at the path for any comparison to hold: "!= 5" on a missing
                // path fails too.
                if (actual && Holds(*actual, c.op, expected, why)) return 0;
                if (frame >= limit) {
                    const std::string is = !actual ? "missing" : actual->dump();
                    std::string message = c.name + " is " + is + (why.empty() ? "" : " (" + why + ")") + ", expected " +
                                          Expected(c.op, expected);
                    if (c.kind == Kind::WaitUntil) message += " within " + std::to_string(std::lround(c.amount)) + " s";
                    if (!actual && c.kind == Kind::Expect) message = why.empty() ? "the state has no \"" + c.name + "\"" : why;
                    return Fail(c, message, 1);
                }
                RunFrames(1);
            }
        }
        case Kind::ExpectAbsent: {
            const json state = GameStateJson({}, TopOf(c.name));
            // A JSON null at the path counts as present and fails the check.
            if (const std::optional<json> actual = At(state, c.name)) {
                return Fail(c, c.name + " is " + actual->dump() + ", expected it absent", 1);
            }
            return 0;
        }
        case Kind::ExpectSame:
        case Kind::ExpectChange: {
            // Both checks need an earlier mark in the script, as there is no starting state to
            // fall back on.
            if (!mark_) return Fail(c, c.kind == Kind::ExpectSame ? "expect-same needs a mark first" : "expect-change needs a mark first", 2);
            const json state = GameStateJson({});
            const std::optional<json> before = At(*mark_, c.name);
            const std::optional<json> now = At(state, c.name);
            if (!before || !now) return Fail(c, "the state has no \"" + c.name + "\" now and at the mark", 1);
            if (c.kind == Kind::ExpectSame) {
                if (*before == *now) return 0;
                return Fail(c, c.name + " is " + now->dump() + ", was " + before->dump() + " at the mark", 1);
            }
            if (!before->is_number() || !now->is_number()) return Fail(c, c.name + " is not a number", 1);
            // Growth is now minus then: from 100 to 130 it is 30, and a loss is negative. It is
            // compared as a double without tolerance, so "==" suits whole numbers, while 0.3 - 0.1
            // is not exactly 0.2.
            const double change = now->get<double>() - before->get<double>();
            std::string why;
            if (Holds(json(change), c.op, json(c.amount), why)) return 0;
            return Fail(c, c.name + " changed by " + json(change).dump() + " since the mark (" + before->dump() + " -> " +
                               now->dump() + "), expected " + Expected(c.op, json(c.amount)),
                        1);
        }
        default: return 0;
    }
}

// Searches the lines from logMark_ on, so a line written before the last mark does not count. As
// in ExecuteCheck, expect-log has a limit of 0 frames and wait-until-log looks once before running
// any.
int ScriptRunner::ExecuteLogCheck(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string since = mark_ ? "since the mark" : "since the start";
    const long limit = c.kind == Kind::WaitUntilLog ? std::lround(c.amount * framesPerSecond_) : 0;
    for (long frame = 0;; ++frame) {
        const std::optional<LogLine> found = log_->FirstContaining(c.name, logMark_);
        // Decided on the first pass in either case; expect-no-log looks back over what was logged
        // and does not wait for more.
        if (c.kind == Kind::ExpectNoLog) {
            if (!found) return 0;
            return Fail(c, "a log line " + since + " holds \"" + c.name + "\": " + LogLevelName(found->level) + ": " + found->text, 1);
        }
        if (found) return 0;
        if (frame >= limit) {
            std::string message = "no log line " + since + " holds \"" + c.name + "\"";
            if (c.kind == Kind::WaitUntilLog) message += " within " + std::to_string(std::lround(c.amount)) + " s";
            return Fail(c, message, 1);
        }
        RunFrames(1);
    }
}

int ScriptRunner::ExecuteAdvert(const ScriptCommand& c) {
    // The cast gives null when another implementation is installed, since forcing readiness and
    // reporting errors belong to the desktop service.
    auto* ads = dynamic_cast<DesktopRewardedAds*>(&RewardedAds::Get());
    if (ads == nullptr) return Fail(c, "the advert service is not the desktop one", 2);
    if (c.kind == ScriptCommand::Kind::AdvertReady) ads->ForceReady(c.name, c.count != 0);
    else ads->ReportError(c.name);
    return 0;
}

// Each case does its work first and fills in the matching journal entry. The entry is recorded at
// the end, and only on success, so a refused command leaves no trace in the journal.
int ScriptRunner::ExecuteSetUp(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    SetUpResult result;
    JournalEntry entry;
    switch (c.kind) {
        case Kind::GiveSoft:
        case Kind::GiveHard:
            result = GiveCurrency(c.kind == Kind::GiveHard, static_cast<uint64_t>(c.count));
            entry.type = JournalEntry::Type::Give;
            entry.name = c.kind == Kind::GiveHard ? "hard" : "soft";
            break;
        case Kind::SetWave:
            // The jump builds the battle again, so a button held down in the old one is given up.
            heldAt_.reset();
            result = JumpToWave(static_cast<int>(c.count));
            entry.type = JournalEntry::Type::SetWave;
            if (result.code == 0) {
                entry.count = c.count;
                // Recorded here and not at the end of the function, because the entry has to
                // precede the frames that run below until the scene is up.
                if (journal_ != nullptr) journal_->SetUp(std::move(entry));
                // The script goes on from what a player sees once the new scene is up; the
                // frames that takes are ordinary frames of the journal.
                for (long frame = 0; frame < kSceneUpFrames && !SceneUp(); ++frame) RunFrames(1);
                return 0;
            }
            break;
        case Kind::GrantChest:
            result = GrantChest(c.name);
            entry.type = JournalEntry::Type::GrantChest;
            entry.name = c.name;
            break;
        case Kind::Spawn:
            result = SpawnEnemy(c.name, static_cast<int>(c.count));
            entry.type = JournalEntry::Type::Spawn;
            entry.name = c.name;
            break;
        default: return 0;
    }
    if (result.code != 0) return Fail(c, result.why, result.code);
    entry.count = c.count;
    if (journal_ != nullptr) journal_->SetUp(std::move(entry));
    return 0;
}

}  // namespace ok::app

namespace ok::app {

// Walks the entries in order, with next at the first one not yet applied and frame as the number
// of the coming frame. Entries between frames are applied directly, the others while their frame
// runs. For an action in the input phase of frame 5, frames 0 to 4 run first, then the action is
// posted and frame 5 runs. Returns 0 when the whole journal went through, otherwise 1.
int ScriptRunner::Replay(const Journal& journal) {
    const std::vector<JournalEntry>& entries = journal.entries;
    std::size_t next = 0;
    long frame = 0;
    std::string failure;
    // Filling failure is what stops the replay: the main loop and the playback callback both go on
    // only while it is empty.
    auto refused = [&](const JournalEntry& e, std::string_view why) {
        failure = "journal line " + std::to_string(e.line) + " (" + Journal::LineOf(e) + "): " + std::string(why);
    };
    auto act = [&](const JournalEntry& e) {
        Battle* battle = ActiveBattle();
        if (battle == nullptr) return refused(e, "there is no battle");
        if (const ActionCheck check = battle->GetActions().Do(e.action, e.args); !check) refused(e, check.Text());
    };
    // The actions a frame's battle took at its taps and its panels are applied there again.
    ActionMoment::SetPlayback([&](ActionPhase phase) {
        while (failure.empty() && next < entries.size() && entries[next].type == JournalEntry::Type::Action &&
               entries[next].frame == frame && entries[next].phase == phase) {
            act(entries[next++]);
        }
    });
    while (failure.empty() && next < entries.size()) {
        const JournalEntry& e = entries[next];
        // The entry belongs to a later frame or to a moment inside this one, so a frame has to run
        // before it can be dealt with.
        if (e.frame > frame || e.phase != ActionPhase::BetweenFrames) {
            // A frame's input comes first in it, before anything else of that frame runs.
            std::vector<const JournalEntry*> input;
            for (std::size_t i = next; i < entries.size() && entries[i].frame == frame && entries[i].phase == ActionPhase::Input; ++i) {
                input.push_back(&entries[i]);
            }
            if (!input.empty()) {
                // Moved on before the frame runs, so that the playback callback finds the entries
                // after the input ones when the frame reaches their phase.
                next += input.size();
                MainThreadQueue::Get().Post([&act, input] {
                    for (const JournalEntry* in : input) act(*in);
                });
            }
            RunFrames(1);
            ++frame;
            // An entry still waiting after its frame has passed means the battle did not reach
            // that phase, or not in the recorded order, so the replay has left the recorded
            // course.
            if (next < entries.size() && entries[next].frame < frame) refused(entries[next], "its moment never came");
            continue;
        }
        ++next;
        using Type = JournalEntry::Type;
        switch (e.type) {
            case Type::Action: act(e); break;
            case Type::Give: GiveCurrency(e.name == "hard", static_cast<uint64_t>(e.count)); break;
            case Type::GrantChest:
                if (const SetUpResult r = GrantChest(e.name); r.code != 0) refused(e, r.why);
                break;
            case Type::SetWave:
            case Type::Spawn: {
                heldAt_.reset();
                // No frames are run here after a jump, unlike in ExecuteSetUp: those were recorded
                // as ordinary frames, and the frame numbers of later entries bring them back.
                const SetUpResult r = e.type == Type::SetWave ? JumpToWave(static_cast<int>(e.count))
                                                              : SpawnEnemy(e.name, static_cast<int>(e.count));
                if (r.code != 0) refused(e, r.why);
                break;
            }
            case Type::Clock: clock_->Advance(e.seconds); break;
            case Type::Background:
                AppLifecycle::Pause(true);
                // Passes the time in the same single steps as RunFrames does while the app is
                // left, with no tick. These steps do not raise frame. At 60 a second, a count of
                // 90 makes an absence of 1.5 seconds.
                for (long i = 0; i < e.count; ++i) Pass(frameTime_);
                AppLifecycle::Pause(false, static_cast<double>(e.count) * frameTime_);
                break;
            case Type::Restart:
                if (!Restart(true)) refused(e, "the battle scene could not be built again");
                break;
            case Type::End: {
                // The proof that the replay matched: the state digest is compared first, then the
                // one of the saved documents, and the message gives the digest this run produced.
                const std::string state = StateDigest(), documents = DocumentsDigest();
                if (state != e.name) refused(e, "the final state differs (" + state + ")");
                else if (documents != e.documents) refused(e, "the saved documents differ (" + documents + ")");
                break;
            }
        }
    }
    // The callback refers to local variables of this function, so it must be removed before they
    // go, on failure as well as on success.
    ActionMoment::SetPlayback(nullptr);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "ovenkeep: replay: %s\n", failure.c_str());
    return 1;
}

}  // namespace ok::app
