#include "Simulator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Journal.h"
#include "SimBot.h"
#include "GameStateJson.h"
#include "SimCards.h"
#include "SimDaily.h"
#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "SimHands.h"
#include "SimWorldMoves.h"
#include "SimRuns.h"
#include "battle/Battle.h"
#include "battle/LoseState.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "config/GameConfigManager.h"
#include "economy/Resources.h"
#include "economy/Wallet.h"
#include "enemies/EnemiesController.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "persistence/DocumentStore.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/records/SelectedWorldDataV1.h"
#include "platform/DataFolder.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"
#include "platform/SteadyClock.h"
#include "SimDrone.h"
#include "towers/Tower.h"
#include "towers/TowerKinds.h"
#include "towers/TowerTypeName.h"
#include "towers/TowersController.h"
#include "towers/TowerUnlocksManager.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The bot looks at the battle this often, in battle seconds (a quarter of a second of a player's
// time at normal speed), so its pace does not change with the frame it runs at.
constexpr double kSecondsBetweenActions = 0.3125;
// Losses in a row without a new highest wave before the long game starts over or moves on.
constexpr int kLossesBeforeWorldMove = 3;
// A battle that has not moved for this many frames (no tower, a popup nobody answers) ends the
// run as stuck instead of running for ever.
constexpr long kMostFramesStandingStill = 100'000;

bool ToInt(const std::string& s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || v < 0 || v > 1'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

// The one-based wave of the world's key reward, 0 when it has none.
int KeyWave(int worldIndex) {
    const auto* config = GameConfigManager::GameConfig();
    if (config == nullptr || worldIndex >= static_cast<int>(config->balance.worlds.size())) return 0;
    for (const auto& reward : config->balance.worlds[static_cast<std::size_t>(worldIndex)].rewards) {
        if (reward.type == ItemType::WorldKey) return reward.wave_unlock;
    }
    return 0;
}

std::string TowerSummary(const Battle& b) {
    std::string out;
    for (const auto& t : b.GetTowersController()->Towers()) {
        if (!out.empty()) out += ",";
        out += std::string(TowerTypeName(t->TowerType)) + ":" + std::to_string(t->Level);
    }
    return out;
}

std::vector<std::string> BuyableKindNames(const Battle& b) {
    std::vector<std::string> names;
    for (int i = 0; i < kTowerTypeCount; ++i) {
        const auto kind = static_cast<TowerType>(i);
        if (!TowerKindOf(kind).Retired() && b.GetTowerUnlocksManager()->IsTowerBuyable(kind)) {
            names.emplace_back(TowerTypeName(kind));
        }
    }
    return names;
}

}  // namespace

const char* SimOptions::Usage() {
    return "usage: ovenkeep sim [--world N] [--waves W] [--seed S] [--strategy cheapest|greedy|idle] [--json]\n"
           "                    [--speed X] [--max-hours H] [--data-dir DIR] [--store memory|disk] [--worlds]\n"
           "                    [--runs N] [--jobs J] [--sessions PLAY,AWAY] [--away-table] [--daily yes|no]\n"
           "  a bot plays a world headless, far faster than real time, and reports each wave\n"
           "  --world N         the world to play, from 1 (default 1, The Kitchen)\n"
           "  --waves W         play until wave W is cleared (default 50)\n"
           "  --seed S          seed of the run's random source (default 1)\n"
           "  --strategy NAME   cheapest, greedy or idle: what the bot buys (default greedy)\n"
           "  --json            the report as JSON instead of text\n"
           "  --speed X         battle time per frame, as a multiple (default 2)\n"
           "  --max-hours H     give up after H simulated hours (default 200)\n"
           "  --data-dir DIR    play over DIR instead of a fresh temporary folder\n"
           "  --sessions P,A    play P minutes, leave the app for A minutes, come back and take the\n"
           "                    away cookies, again and again; --max-hours then counts the time away\n"
           "  --away-table      print what absences pay in the world at wave W, and stop\n"
           "  --daily yes|no    yes (default): take what the daily loops offer at each session's start\n"
           "                    (the login streak, the challenges and achievements, the shop's free\n"
           "                    boxes) and the drones' chests; no: never opens them\n"
           "  --store KIND      memory: saved documents kept in memory (default); disk: saved as a\n"
           "                    player's are, crash-safe (the default with --data-dir or --record)\n"
           "  --runs N          play N seeds (from --seed on), each in a process of its own, and\n"
           "                    report the spread of the highest wave and the hours to the key wave\n"
           "  --jobs J          with --runs, play J runs at a time (default 1)\n"
           "  --worlds          the long game: once stuck, start the world over for cupcakes when that\n"
           "                    pays, else open the next world with its key and travel there\n"
           "  --help            this text\n";
}

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--worlds") {
            o.worlds = true;
        } else if (a == "--world" || a == "--waves" || a == "--seed" || a == "--runs" || a == "--jobs") {
            int n = 0;
            if (!value(v) || !ToInt(v, n)) {
                if (error.empty()) error = a + " needs a whole number, got \"" + v + "\"";
                return false;
            }
            if (a == "--world") o.world = n;
            if (a == "--waves") o.waves = n;
            if (a == "--seed") o.seed = static_cast<unsigned>(n);
            if (a == "--runs") o.runs = n;
            if (a == "--jobs") o.jobs = n;
        } else if (a == "--strategy") {
            if (!value(o.strategy)) return false;
        } else if (a == "--speed" || a == "--max-hours") {
            if (!value(v)) return false;
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !(d > 0) || d > 1e6) {
                error = a + " needs a positive number, got \"" + v + "\"";
                return false;
            }
            if (a == "--speed") o.speed = static_cast<float>(d);
            else o.maxHours = d;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--sessions") {
            if (!value(v) || !AwaySessions::Parse(v, o.sessions)) {
                error = "--sessions needs PLAY,AWAY in minutes, such as 10,240";
                return false;
            }
        } else if (a == "--daily") {
            if (!value(v) || (v != "yes" && v != "no")) {
                error = "--daily is yes or no";
                return false;
            }
            o.daily = v == "yes";
        } else if (a == "--away-table") {
            o.awayTable = true;
        } else if (a == "--store") {
            if (!value(o.store)) return false;
            if (o.store != "memory" && o.store != "disk") {
                error = "--store is memory or disk, got \"" + o.store + "\"";
                return false;
            }
        } else {
            error = "unknown sim option \"" + a + "\"";
            return false;
        }
    }
    if (o.worlds && o.sessions.Enabled()) {
        error = "--worlds and --sessions cannot be played together";
        return false;
    }
    if (o.world < 1 || o.world > kWorldCount) {
        error = "--world counts from 1 to " + std::to_string(kWorldCount);
        return false;
    }
    if (o.waves < 1) {
        error = "--waves needs at least 1";
        return false;
    }
    if (o.runs < 1 || o.jobs < 1 || o.runs > 100'000 || o.jobs > 256) {
        error = "--runs needs 1 to 100000 runs and --jobs 1 to 256 at a time";
        return false;
    }
    if (o.runs > 1 && !o.dataDir.empty()) {
        error = "--runs plays each seed over a fresh folder of its own; --data-dir plays one";
        return false;
    }
    if (!SimBot::Make(o.strategy)) {
        error = "unknown strategy \"" + o.strategy + "\" (known: " + SimBot::kStrategies + ")";
        return false;
    }
    return true;
}

float SimFrameTime(float speed) { return kFrame * speed; }

bool StartSimulation(std::uint32_t seed, int world) {
    Log::SetQuiet(true);
    GameSession::End();
    InstallSimulatedTimeServer();
    Random::Shared().InitState(seed);
    // Chosen as a player's travel chooses it: saved, and read when the scene is built.
    SelectedWorldDataV1 selected;
    selected.world_index = world - 1;
    PersistentDataManager::Get().SaveSelectedWorldData(selected);
    TemplateLibrary::Get().EnsureLoaded();
    MainScene::Register();
    return SceneManager::Get().LoadSceneImmediate(MainScene::Name) && MainScene::ActiveBattle() != nullptr;
}

int RunSimulator(const SimOptions& o, const std::string* recordPath, const std::vector<std::string>& arguments) {
    namespace fs = std::filesystem;
    if (o.runs > 1) {
        if (recordPath != nullptr) {
            std::fprintf(stderr, "ovenkeep sim: --record keeps the journal of one run; drop --runs\n");
            return 2;
        }
        return RunSimulatorSeeds(o);
    }
    fs::path folder = o.dataDir;
    bool temporary = false;
    if (folder.empty()) {
        char pattern[] = "/tmp/ovenkeep-sim-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        folder = pattern;
        temporary = true;
    }
    DataFolder::SetOverride(folder);
    // A recorded run keeps its documents on disk: the journal's digest is of the data folder, as
    // its replay (the game itself) writes it.
    const bool onDisk = o.store == "disk" || (o.store.empty() && (!o.dataDir.empty() || recordPath != nullptr));
    DocumentStore::SetMode(onDisk ? DocumentStore::Mode::Disk : DocumentStore::Mode::Memory);
    // The device clock moves with the simulated frames, so a run never depends on the day it ran.
    auto clock = std::make_shared<ManualLocalTimeProvider>();
    LocalClock::Set(clock);
    // So does the steady clock: the drones' gaps are frames of play, not the machine's seconds.
    auto steady = std::make_shared<ManualSteadyClock>();
    SteadyClock::Set(steady);
    std::optional<JournalWriter> journal;
    if (recordPath != nullptr) {
        std::string madeBy;
        for (const std::string& a : arguments) madeBy += (madeBy.empty() ? "" : " ") + a;
        journal.emplace(JournalHeader{o.seed, o.world, o.speed, "sim", madeBy});
    }
    if (!StartSimulation(o.seed, o.world)) {
        std::fprintf(stderr, "ovenkeep sim: the battle could not be built\n");
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
        DocumentStore::SetMode(DocumentStore::Mode::Disk);
        return 1;
    }
    Battle* b = MainScene::ActiveBattle();
    auto cleanUp = [&] {
        SceneManager::Get().Reset();
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
        DataFolder::SetOverride(std::nullopt);
        DocumentStore::SetMode(DocumentStore::Mode::Disk);
        if (temporary) {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    };
    if (o.awayTable) {
        std::puts(AwayTable(o.world - 1, std::max(0, o.waves - 1)).dump().c_str());
        cleanUp();
        return 0;
    }
    // Each frame stands for `speed` frames of 1/60 s: everything that counts real time (a
    // supercharge, a banner, a popup's animation) keeps its share of the battle, as it does
    // for a player at that frame length.
    const float frameTime = SimFrameTime(o.speed);
    auto bot = SimBot::Make(o.strategy);
    const int keyWave = KeyWave(o.world - 1);

    const auto wallStart = std::chrono::steady_clock::now();
    double simSeconds = 0;
    double keyWaveSimSeconds = -1;
    int losses = 0, lossesInARow = 0, bestWave = b->GetHighestWaveIndex(), lastWave = b->GetCurrentWave(), purchases = 0;
    int waveKills = 0;
    long frames = 0;
    nlohmann::json waveLines = nlohmann::json::array();
    int killHook = b->GetEnemiesController()->OnEnemyKilled.Add([&](Enemy*, Tower*) { ++waveKills; });
    // A travel or a prestige builds the battle again: the run follows the new one. The new
    // battle is told by its scene, not its address: it may well be built where the old one was.
    std::optional<SimHands> hands;
    nlohmann::json worldMoves = nlohmann::json::array();
    auto sceneSerial = [] {
        const Scene* scene = SceneManager::Get().ActiveScene();
        return scene != nullptr ? scene->Serial() : 0;
    };
    std::uint64_t followedScene = sceneSerial();
    auto follow = [&](Battle* now) {
        b = now;
        followedScene = sceneSerial();
        killHook = b->GetEnemiesController()->OnEnemyKilled.Add([&](Enemy*, Tower*) { ++waveKills; });
        bestWave = b->GetHighestWaveIndex();
        lastWave = b->GetCurrentWave();
        lossesInARow = 0;
    };

    auto report = [&](int wave) {
        nlohmann::json line{{"wave", wave},
                            {"sim_seconds", simSeconds},
                            {"kills", waveKills},
                            {"soft", Resources::Get().Soft},
                            {"towers", TowerSummary(*b)}};
        if (o.json) {
            waveLines.push_back(line);
        } else {
            std::printf("wave %4d  t=%9.0fs  kills %4d  soft %12llu  towers %s\n", wave, simSeconds, waveKills,
                        static_cast<unsigned long long>(Resources::Get().Soft), TowerSummary(*b).c_str());
        }
        waveKills = 0;
    };

    // One frame of the game with the simulator's bookkeeping; the bot's hands run frames too.
    bool rebuilt = false;
    long framesStandingStill = 0;
    // Rainbow cookies gained, seen frame by frame (a gain and a payment in one frame net out).
    std::uint64_t rainbowCookiesEarned = 0;
    std::uint64_t lastRainbowCookies = Resources::Get().Hard;
    std::function<void()> step = [&] {
        const float before = b->GameDuration;
        clock->Advance(frameTime);
        steady->Advance(frameTime);
        MainLoop::Tick(frameTime);
        if (journal) journal->FrameDone();
        ++frames;
        if (Resources::Get().Hard > lastRainbowCookies) rainbowCookiesEarned += Resources::Get().Hard - lastRainbowCookies;
        lastRainbowCookies = Resources::Get().Hard;
        // Only a move of the long game reloads the scene, and the hands wait for it; they are
        // made again for the new battle before they are used.
        if (Battle* now = ActiveBattle(); now != nullptr && (now != b || sceneSerial() != followedScene) && now->Initialized()) {
            follow(now);
            rebuilt = true;
        }
        if (b->GameDuration > before) {
            simSeconds += frameTime * b->updateSpeed * b->developmentSpeedMultiplier;
            framesStandingStill = 0;
        } else {
            ++framesStandingStill;
        }
        const int wave = b->GetCurrentWave();
        if (wave != lastWave) {
            if (wave > lastWave) report(lastWave);
            // Progress is a new highest wave: replaying the waves after a checkpoint is not.
            if (b->GetHighestWaveIndex() > bestWave) {
                bestWave = b->GetHighestWaveIndex();
                lossesInARow = 0;
            }
            if (keyWave > 0 && keyWaveSimSeconds < 0 && b->GetHighestWaveIndex() + 1 >= keyWave) keyWaveSimSeconds = simSeconds;
            lastWave = wave;
        }
    };
    hands.emplace(*b, step);
    SimAway away(o.sessions, clock, *b, step);
    SimDrone drones;
    SimDaily daily;
    int rewards = 0;
    // Every chest the run opens, the daily loops' own included.
    const int chestsBefore = SimCards::ChestsOpened();
    int cardLevels = 0;
    int paidRetries = 0;
    bool lossCounted = false;
    double nextAction = 0.0;
    // The highest wave once the run's first day is over (away time included).
    int highestWaveAfterDay = -1;

    auto hoursGone = [&] { return o.sessions.Enabled() ? away.ElapsedHours(simSeconds) : simSeconds / 3600.0; };
    // A player who comes back every few hours is never stuck for good: the away cookies grow.
    auto giveUp = [&] { return !o.sessions.Enabled() && lossesInARow >= o.maxLossesWithoutProgress; };
    while (framesStandingStill < kMostFramesStandingStill && b->GetHighestWaveIndex() + 1 <= o.waves && hoursGone() < o.maxHours && !giveUp()) {
        if (highestWaveAfterDay < 0 && hoursGone() >= 24.0) highestWaveAfterDay = b->GetHighestWaveIndex() + 1;
        if (away.Turn(simSeconds)) continue;
        if (b->GetLoseState().visible) {
            if (!lossCounted) {
                ++losses;
                ++lossesInARow;
                lossCounted = true;
            }
            // The first wave's retry is free; later a bot falls back to the checkpoint, unless it
            // pays rainbow cookies to retry a wave it has never passed.
            const bool atFrontier = b->GetLoseState().waveIndex >= b->GetHighestWaveIndex();
            const uint64_t retryCost = static_cast<uint64_t>(b->retryWaveAttemp) * TryAgainState::RetryWaveCostInc;
            const bool payRetry = bot->PaysToRetry() && atFrontier && Wallet::CanPay(Currency::Hard, retryCost);
            if (!hands->AnswerLoss(!payRetry)) step();
            if (payRetry) ++paidRetries;
            // Stuck here for a while: the long game may start the world over or move on.
            if (o.worlds && lossesInARow >= kLossesBeforeWorldMove && !b->GetLoseState().visible) {
                const WorldMove move = ChooseWorldMove(WorldMoveViewOf(*b));
                const std::uint64_t before = followedScene;
                const int wave = b->GetCurrentWave();
                if (move.kind != WorldMove::Kind::None && CarryOut(move, *b, *hands)) {
                    for (int wait = 0; wait < 600 && followedScene == before; ++wait) step();
                    if (rebuilt) hands.emplace(*b, step);
                    rebuilt = false;
                    // A new world waits for its first tower: the bot looks at once.
                    nextAction = simSeconds;
                    worldMoves.push_back({{"move", WorldMoveName(move)},
                                          {"world", move.world + 1},
                                          {"wave", wave},
                                          {"sim_seconds", simSeconds}});
                }
            }
            continue;
        }
        lossCounted = false;
        // The daily player's round of the panels, once a session, when nothing else stands open.
        if (o.daily && daily.Due(away.SessionsStarted()) && !UIManager::Get().IsPopupVisible() &&
            daily.Turn(*b, *hands, away.SessionsStarted())) {
            continue;
        }
        // A prestige is greeted by its panel once the scene is built again (and no other popup
        // is in the way); it holds the battle until its continue.
        if (const Popup* done = UIManager::Get().GetPrestigeCompletePanel(); done != nullptr && done->IsOpen()) {
            if (!TakePrestigeGreeting(*hands)) step();
            continue;
        }
        // A chest's opening stops the battle until the player has seen its cards.
        if (SimCards::ChestShowing()) {
            SimCards::OpenChests(*hands);
            if (SimCards::ChestShowing()) step();
            continue;
        }
        if (const Popup* rating = UIManager::Get().GetRatingsPopup(); rating != nullptr && rating->IsOpen()) {
            if (!hands->CloseRatingPrompt()) step();
            continue;
        }
        // A new wave's reward popup stops the battle until the player confirms it.
        if (const Popup* reward = UIManager::Get().GetRewardPopup(); reward != nullptr && reward->IsOpen()) {
            if (hands->TakeRewards() == 0) step();
            continue;
        }
        if (drones.Turn(*b, o.daily)) {
            step();
            continue;
        }
        if (simSeconds >= nextAction) {
            nextAction = (std::floor(simSeconds / kSecondsBetweenActions) + 1.0) * kSecondsBetweenActions;
            rewards += hands->TakeRewards();
            if (SimCards::ChestShowing()) continue;
            cardLevels += SimCards::LevelCards(*hands);
            const int bought = bot->Act(*b, *hands);
            purchases += bought;
            if (bought > 0 && UIManager::Get().GetSelectedTower() != nullptr) hands->TapEmptyGround();
        }
        step();
    }
    b->GetEnemiesController()->OnEnemyKilled.Remove(killHook);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    nlohmann::json summary{{"world", o.world},
                           {"strategy", o.strategy},
                           {"seed", o.seed},
                           {"highest_wave", b->GetHighestWaveIndex() + 1},
                           {"losses", losses},
                           {"stuck", lossesInARow >= o.maxLossesWithoutProgress || framesStandingStill >= kMostFramesStandingStill},
                           {"sim_seconds", simSeconds},
                           {"key_wave", keyWave},
                           {"key_wave_sim_seconds", keyWaveSimSeconds},
                           {"wall_seconds", wall},
                           {"speedup", wall > 0 ? simSeconds / wall : 0.0},
                           {"purchases", purchases},
                           {"rewards_taken", rewards},
                           {"paid_retries", paidRetries},
                           {"chests_opened", SimCards::ChestsOpened() - chestsBefore},
                           // What a prestige at the highest wave would pay now (none before it is offered).
                           {"prestige_cupcakes", PrestigeProps::CanWarp(b->GetHighestWaveIndex()) && b->GetWorldManager() != nullptr
                                                     ? b->GetWorldManager()->GetCupcakeReward(b->GetHighestWaveIndex()) : 0},
                           {"card_levels", cardLevels},
                           {"rainbow_cookies_earned", rainbowCookiesEarned},
                           {"cupcakes", AllCupcakes(*b)},
                           // -1: the run ended within its first day.
                           {"highest_wave_after_day", highestWaveAfterDay},
                           {"daily", o.daily},
                           {"kinds_buyable", BuyableKindNames(*b)},
                           {"away", away.Summary()},
                           {"daily_loops", daily.Summary(drones.Summary())}};
    if (o.worlds) {
        summary["world_moves"] = worldMoves;
        summary["last_world"] = WorldSetup::WorldIndex() + 1;
    }
    if (o.json) {
        std::puts(nlohmann::json{{"waves", waveLines}, {"summary", summary}}.dump().c_str());
    } else {
        std::printf("highest wave %d, losses %d%s, simulated %.2f h (key wave %d at %.2f h), wall %.2f s, %.0fx\n",
                    b->GetHighestWaveIndex() + 1, losses, lossesInARow >= o.maxLossesWithoutProgress ? " (stuck)" : "",
                    simSeconds / 3600.0, keyWave, keyWaveSimSeconds / 3600.0, wall,
                    wall > 0 ? simSeconds / wall : 0.0);
    }
    int code = 0;
    if (journal) {
        std::string error;
        if (!journal->Finish(*recordPath, error)) {
            std::fprintf(stderr, "ovenkeep sim: the journal could not be written: %s\n", error.c_str());
            code = 1;
        }
    }
    cleanUp();
    return code;
}

}  // namespace ok::app
