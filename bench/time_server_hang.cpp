// The frames of a crowded battle while the time server hangs: the session's first battle asks
// "/time" at set-up and, in this run, every once-a-day timer asks again before a claim, and the
// server never answers. The HTTP client gives up after its two-second time-out; the frames must
// not notice. Reports the worst frame and the frames run while the requests were out; with
// argument 0 the server answers at once and the same battle runs for as long, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "../apps/ovenkeep-liveops/LiveopsServer.h"
#include "battle/Battle.h"
#include "config/HttpRequest.h"
#include "platform/AppSettings.h"
#include "support/StressBattle.h"
#include "time/SecureTimeProvider.h"
#include "time/timers/EventTimerClaim.h"
#include "time/timers/EventTimers.h"

namespace ok::bench {
namespace {

using namespace std::chrono_literals;
constexpr std::array<TowerType, 3> kPlainKinds{TowerType::CookieJar, TowerType::IcingGun, TowerType::Gatling};

void BM_FramesWhileTheTimeServerHangs(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "ovenkeep-hang-bench";
    std::filesystem::create_directories(root);
    LiveopsServer server(LiveopsOptions{"127.0.0.1", 0, root, 5000ms});
    if (!server.Start()) {
        state.SkipWithError("the liveops service did not start");
        return;
    }
    const bool hang = state.range(0) != 0;
    if (hang) server.SetResponseDelay(60s);
    const std::string previous = AppSettings::Get().server;
    AppSettings::Get().server = "http://127.0.0.1:" + std::to_string(server.Port());

    double worstMs = 0;
    double frames = 0;
    for (auto _ : state) {
        StressBattle battle(WorldType::World1, 120, 7);  // its set-up sends the session's "/time"
        if (!battle.Ready()) {
            state.SkipWithError("the battle could not be built");
            break;
        }
        battle.PlaceTowers(kPlainKinds, 20);
        EventTimerStorageSet& storages = *battle.battle().GetEventTimerStorages();
        std::vector<std::unique_ptr<EventTimerClaim>> claims;
        claims.push_back(std::make_unique<EventTimerClaim>(
            std::make_unique<SmallLootBoxTimer>(EventTimer::MakeSecureTime(), storages.shopSmallLootBox)));
        claims.push_back(std::make_unique<EventTimerClaim>(
            std::make_unique<ChallengesTimer>(EventTimer::MakeSecureTime(), storages.challenges)));
        for (auto& claim : claims) claim->Claim(nullptr);

        SecureTime& session = *SecureTimeProvider::Get();
        auto out = [&] {
            return session.IsRefreshing() ||
                   std::any_of(claims.begin(), claims.end(), [](const auto& c) { return c->InFlight(); });
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(HttpRequest::Timeout);
        while (hang ? out() : std::chrono::steady_clock::now() < until) {
            const auto start = std::chrono::steady_clock::now();
            battle.Frame(300, kKitchenCrowd, 40, 4.0f);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            ++frames;
        }
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["frames_while_waiting"] = frames / static_cast<double>(state.iterations());
    server.SetResponseDelay(0ms);
    server.Stop();
    AppSettings::Get().server = previous;
    std::filesystem::remove_all(root);
}

BENCHMARK(BM_FramesWhileTheTimeServerHangs)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ok::bench

BENCHMARK_MAIN();
