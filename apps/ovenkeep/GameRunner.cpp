#include "GameRunner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "GameStateJson.h"
#include "GameWindow.h"
#include "Journal.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "StressMode.h"
#include "Simulator.h"
#include "app/GameSession.h"
#include "audio/AudioManager.h"
#include "audio/NullAudioBackend.h"
#include "ui/UIManagerAudioState.h"
#include "persistence/DocumentWriter.h"
#include "persistence/GameData.h"
#include "battle/MainScene.h"
#include "ui/settings/SettingsManager.h"
#include "battle/WorldLayout.h"
#include "engine/AppLifecycle.h"
#include "engine/EngineClock.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/DesktopNotifier.h"
#include "platform/HttpClient.h"
#include "platform/LocalClock.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/RewardedAds.h"
#include "platform/UrlOpener.h"


namespace ok::app {
namespace {

// Silent until the window brings a sound device.
void StartSilentAudio() {
    if (AudioManager::Get() != nullptr) return;
    AudioManager::Create(std::make_unique<NullAudioBackend>()).SetUiState(&UIManagerAudioState::Instance());
}

}  // namespace

int GameRunner::Run() {
    if ((cl_.record || cl_.replay) && !cl_.headless) {
        std::fprintf(stderr, "ovenkeep: --record and --replay run headless; add --headless\n");
        return 2;
    }
    // A window is coming: its libraries load while the game starts. The threads the start-up
    // needs are made first: no thread can be made while the loader maps the window's libraries
    // (a new thread's storage waits on the loader's lock), which held the start-up up for tens
    // of milliseconds.
    if (!cl_.headless && !cl_.record && !cl_.replay && cl_.rest.empty()) {
        DocumentWriter::Start();
        if (!cl_.script) HttpClient::Get();
        GameWindow::Preload();
    }
    if (cl_.replay) return RunReplay();
    if (!cl_.rest.empty() && cl_.rest[0] == "sim") {
        SimOptions options;
        std::string error;
        if (!SimOptions::Parse(cl_.rest, options, error)) {
            std::fprintf(stderr, "ovenkeep sim: %s\n%s", error.c_str(), SimOptions::Usage());
            return 2;
        }
        if (options.help) {
            std::fputs(SimOptions::Usage(), stdout);
            return 0;
        }
        if (cl_.record && !options.dataDir.empty() && !FreshFolder(options.dataDir)) return 2;
        return RunSimulator(options, cl_.record ? &*cl_.record : nullptr, cl_.replayable);
    }
    if (cl_.record && !cl_.script) {
        std::fprintf(stderr, "ovenkeep: --record needs --script FILE or sim\n");
        return 2;
    }
    if (!cl_.rest.empty()) {
        std::fprintf(stderr, "ovenkeep: unknown command \"%s\"\n%s", cl_.rest[0].c_str(), CommandLine::Usage());
        return 2;
    }
    std::vector<ScriptCommand> script;
    if (cl_.script) {
        const auto text = ReadWholeFile(*cl_.script);
        if (!text) {
            std::fprintf(stderr, "ovenkeep: cannot read the script %s\n", cl_.script->c_str());
            return 2;
        }
        std::string error;
        auto parsed = Script::Parse(*text, error);
        if (!parsed) {
            std::fprintf(stderr, "ovenkeep: %s: %s\n", cl_.script->c_str(), error.c_str());
            return 2;
        }
        script = std::move(*parsed);
        scriptLog_ = std::make_unique<LogCapture>(false);
    }
    if (cl_.record) return RecordScript(script);
    // A scenario's clocks and liveops service are in place before the game starts, so the
    // start-up's requests and times are the scenario's too.
    std::unique_ptr<ScriptRunner> runner;
    if (cl_.script) {
        runner = std::make_unique<ScriptRunner>(nullptr, std::move(scriptLog_));
        runner->SetScriptFolder(std::filesystem::path(*cl_.script).parent_path());
    }
    if (!StartUp()) return 1;
    int code = 0;
    if (cl_.script && cl_.headless) {
        runner->SetSessionStart([] { StartSilentAudio(); });
        code = runner->Run(script);
        if (cl_.stateJson) std::puts(runner->StateLine().c_str());
    } else {
        code = cl_.headless ? RunHeadless() : RunWindow(runner.get(), cl_.script ? &script : nullptr);
        if (cl_.stateJson) PrintState();
    }
    runner.reset();
    if (!cl_.script) LeaveAtOnce(code);
    ShutDown();
    return code;
}

void GameRunner::LeaveAtOnce(int code) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build tears everything down, so its checks see every destructor run.
    ShutDown();
    std::exit(code);
#else
    // Every document is on disk and every line printed is out; what is left is a scene and its
    // services nobody will see again, whose teardown was a fifth of a short run.
    DocumentWriter::Stop();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

bool GameRunner::FreshFolder(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) {
        std::fprintf(stderr, "ovenkeep: a recorded run starts on a fresh data folder; %s is not empty\n", folder.c_str());
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> GameRunner::UseFreshDataFolder() {
    if (cl_.dataDir) {
        if (!FreshFolder(*cl_.dataDir)) return std::nullopt;
        DataFolder::SetOverride(std::filesystem::path(*cl_.dataDir));
        return std::filesystem::path();
    }
    char pattern[] = "/tmp/ovenkeep-journal-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "ovenkeep: no temporary data folder could be made\n");
        return std::nullopt;
    }
    DataFolder::SetOverride(std::filesystem::path(pattern));
    return std::filesystem::path(pattern);
}

void GameRunner::DropDataFolder(const std::filesystem::path& temporary) {
    DataFolder::SetOverride(std::nullopt);
    std::error_code ec;
    if (!temporary.empty()) std::filesystem::remove_all(temporary, ec);
}

int GameRunner::RecordScript(const std::vector<ScriptCommand>& script) {
    const auto folder = UseFreshDataFolder();
    if (!folder) return 2;
    // The clock is the scenario's from the first frame, so the run is the same every time.
    auto clock = std::make_shared<ManualLocalTimeProvider>();
    LocalClock::Set(clock);
    const std::uint32_t seed = Seed();
    std::string madeBy;
    for (const std::string& a : cl_.replayable) madeBy += (madeBy.empty() ? "" : " ") + a;
    if (!cl_.seed) madeBy += " --seed " + std::to_string(seed);
    JournalWriter journal(JournalHeader{seed, 1, 1.0f, "script", madeBy});
    int code = 0;
    {
        ScriptRunner runner(clock, std::move(scriptLog_));
        if (!StartUp(seed)) return 1;
        runner.SetJournal(&journal);
        code = runner.Run(script);
        std::string error;
        if (code == 0 && !journal.Finish(*cl_.record, error)) {
            std::fprintf(stderr, "ovenkeep: the journal could not be written: %s\n", error.c_str());
            code = 1;
        }
        if (cl_.stateJson) std::puts(runner.StateLine().c_str());
    }
    ShutDown();
    DropDataFolder(*folder);
    return code;
}

int GameRunner::RunReplay() {
    const auto text = ReadWholeFile(*cl_.replay);
    if (!text) {
        std::fprintf(stderr, "ovenkeep: cannot read the journal %s\n", cl_.replay->c_str());
        return 2;
    }
    std::string error;
    const auto journal = Journal::Parse(*text, error);
    if (!journal) {
        std::fprintf(stderr, "ovenkeep: %s: %s\n", cl_.replay->c_str(), error.c_str());
        return 2;
    }
    const auto folder = UseFreshDataFolder();
    if (!folder) return 2;
    const auto wallStart = std::chrono::steady_clock::now();
    auto clock = std::make_shared<ManualLocalTimeProvider>();
    int code = 0;
    {
        ScriptRunner runner(clock);
        const JournalHeader& h = journal->header;
        const bool started = h.start == "sim" ? StartSimulation(h.seed, h.world) : StartUp(h.seed);
        if (h.start == "sim") runner.SetFrameTime(SimFrameTime(h.speed));
        code = started ? runner.Replay(*journal) : 1;
        if (started) std::puts(GameStateJson({}).dump().c_str());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (code == 0) {
        std::fprintf(stderr, "ovenkeep: replay of %s: the same end state after %ld frames (%.2f s)\n", cl_.replay->c_str(),
                     journal->entries.back().frame, wall);
    } else {
        std::fprintf(stderr,
                     "ovenkeep: the replay of %s came out differently. If the battle was changed on purpose, re-record "
                     "it: scripts/record-replays %s\n",
                     cl_.replay->c_str(), cl_.replay->c_str());
    }
    ShutDown();
    DropDataFolder(*folder);
    return code;
}

std::uint32_t GameRunner::Seed() const {
    return cl_.seed.value_or(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

bool GameRunner::StartUp() { return StartUp(Seed()); }

bool GameRunner::StartUp(std::uint32_t seed) {
    if (cl_.dataDir && !cl_.record && !cl_.replay) DataFolder::SetOverride(std::filesystem::path(*cl_.dataDir));
    DataFolder::SweepInterruptedSaves();
    // The game's saves leave the frame to the writer's thread from here on.
    DocumentWriter::Start();
    Random::Shared().InitState(seed);
    TemplateLibrary::Get().EnsureLoaded();
    StartSilentAudio();
    MainScene::Register();
    if (!SceneManager::Get().LoadSceneImmediate(MainScene::Name)) {
        Log::Error("The battle scene could not be built.");
        return false;
    }
    return true;
}

// The session (and with it the scene) goes before the templates its pools were made from, and
// both before the process's statics are torn down in no particular order.
void GameRunner::ShutDown() {
    GameSession::End();
    DocumentWriter::Stop();
    TemplateLibrary::Get().Clear();
}

int GameRunner::RunHeadless() {
    EngineClock clock = EngineClock::FixedStep(60);
    const long frames = cl_.frames.value_or(600);
    StressMode stress(cl_.stress, false);
    for (long i = 0; i < frames; ++i) {
        stress.BeforeTick();
        MainLoop::Tick(clock.NextFrameTime());
    }
    return 0;
}

int GameRunner::RunWindow(ScriptRunner* scriptRunner, const std::vector<ScriptCommand>* script) {
#ifdef OK_HAVE_FRONTEND
    std::unique_ptr<GameWindow> window = GameWindow::Load();
    if (!window || !window->Open()) {
        Log::Error("The window could not be opened; try --headless.");
        return 1;
    }
    GameWindow& frontend = *window;
    frontend.SetAdverts(&RewardedAds::Get());
    // Sound through the window's mixer from here on (again after a scenario's restart); the
    // music resumes where it was saved.
    auto startDeviceAudio = [&frontend] {
        if (std::unique_ptr<IAudioBackend> device = frontend.MakeAudioBackend()) {
            AudioManager& audio = AudioManager::Create(std::move(device));
            audio.SetUiState(&UIManagerAudioState::Instance());
            audio.Start(GameData().LastMusicPlayTime());
        }
    };
    startDeviceAudio();
    auto applyTheme = [&frontend] {
        if (auto layout = WorldLayout::Load(WorldSetup::WorldIndex())) frontend.SetTheme(layout->theme);
    };
    applyTheme();
    const int themeHook = SceneManager::Get().OnSceneLoaded.Add([&applyTheme](Scene&) { applyTheme(); });

    if (script != nullptr && scriptRunner != nullptr) {
        // A scenario in the window: every frame it runs is drawn; the last one can be saved.
        ScriptRunner& runner = *scriptRunner;
        // A restart or a crash ends the session's advert service with it: the overlay follows
        // the new one.
        runner.SetSessionStart([&startDeviceAudio, &frontend] {
            StartSilentAudio();
            startDeviceAudio();
            frontend.SetAdverts(&RewardedAds::Get());
        });
        // The window follows the player's frame-rate switch, from the battle's set-up on.
        SettingsManager::Get().SetFrameRateSink([&runner](int fps) { runner.SetFrameRate(fps); });
        runner.SetFrameHook([&frontend] {
            frontend.PumpEvents();
            if (Scene* scene = SceneManager::Get().ActiveScene()) frontend.Render(*scene);
        });
        const int code = runner.Run(*script);
        SettingsManager::Get().SetFrameRateSink(nullptr);
        if (Scene* scene = SceneManager::Get().ActiveScene()) frontend.Render(*scene);
        if (cl_.screenshot) frontend.SaveScreenshot(*cl_.screenshot);
        SceneManager::Get().OnSceneLoaded.Remove(themeHook);
        frontend.Close();
        return code;
    }

    EngineClock clock = EngineClock::RealTime();
    // A player's window opens the maker's pages in the browser; a scenario's only logs them.
    UrlOpener::Set(std::make_shared<SystemUrlOpener>());
    // The frame-rate switch of the settings (30 or 60 frames a second).
    SettingsManager::Get().SetFrameRateSink([&clock](int fps) { clock.SetTargetFrameRate(fps); });
    StressMode stress(cl_.stress, cl_.reportTiming);
    LocalNotifications::SetNotifier(&DesktopNotifier::Show);
    long backgroundTicks = 0;
    long frame = 0;
    auto nextFrame = std::chrono::steady_clock::now();
    while (frontend.PumpEvents()) {
        // In the background the game stands still; only the window's events are heard.
        if (frontend.InBackground()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            clock.NextFrameTime();  // the time away is no frame of play
            // A reminder whose time comes while the window waits shows on the desktop.
            if (++backgroundTicks % 20 == 0) LocalNotifications::Get().DeliverDueNow();
            continue;
        }
        stress.BeforeTick();
        MainLoop::Tick(clock.NextFrameTime());
        stress.AfterTick();
        if (Scene* scene = SceneManager::Get().ActiveScene()) frontend.Render(*scene);
        stress.AfterFrame();
        ++frame;
        if (cl_.frames && frame >= *cl_.frames) break;
        // Sleep out the rest of the frame instead of spinning.
        if (clock.TargetFrameRate() > 0) {
            nextFrame += std::chrono::microseconds(1'000'000 / clock.TargetFrameRate());
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
            else nextFrame = now;
        }
    }
    // Closing the window is the app's normal quit.
    AppLifecycle::Quit();
    LocalNotifications::SetNotifier(nullptr);
    SettingsManager::Get().SetFrameRateSink(nullptr);
    UrlOpener::Set(nullptr);
    if (cl_.screenshot) frontend.SaveScreenshot(*cl_.screenshot);
    SceneManager::Get().OnSceneLoaded.Remove(themeHook);
    frontend.Close();
    return 0;
#else
    (void)scriptRunner;
    (void)script;
    Log::Error("This build has no window; run with --headless.");
    return 1;
#endif
}

void GameRunner::PrintState() const { std::puts(GameStateJson({}).dump().c_str()); }

}  // namespace ok::app
