// Loading the shipped balance document: read the file, map it onto the records (with the value
// checks), validate and post-process -- against a bare nlohmann parse of the same text.
// Prints the median of each, taken in alternation, and their ratio (goal: at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfigReader.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace {

// The path is built on the first call and kept until the program ends, so the returned reference,
// and any c_str() taken from it, stays valid for the later callers.
const std::filesystem::path& DocumentPath() {
    static const std::filesystem::path path = ok::AssetsFolder::File("game_config.json");
    return path;
}

// The lambda runs once, on the first call, and later calls share the same string. A failed read
// ends the whole program with status 1, so callers always get text that was really read.
const std::string& DocumentText() {
    static const std::string text = [] {
        auto read = ok::ReadWholeFile(DocumentPath());
        if (!read) {
            std::fprintf(stderr, "config_load: cannot read %s\n", DocumentPath().c_str());
            std::exit(1);
        }
        return *read;
    }();
    return text;
}

// The text is fetched before the loop, so reading the file is not part of the time. Each iteration
// does include destroying the parsed document.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = DocumentText();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The file is read again in every iteration, because the read belongs to the cost of a load.
void BM_LoadShipped(benchmark::State& state) {
    for (auto _ : state) {
        auto text = ok::ReadWholeFile(DocumentPath());
        auto config = ok::GameConfigReader::Load(*text);
        if (!config) state.SkipWithError("the shipped document does not load");
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DocumentText().size()));
}

// Takes its samples by value, so sorting leaves the caller's order alone. An even count averages
// the two middle samples: {4, 1, 3, 2} sorts to 1, 2, 3, 4, mid is 2, and the result is (2 + 3) /
// 2 = 2.5. No samples give 0.
double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

struct PairedFigures {
    double parseMicros = 0;
    double loadMicros = 0;
};
// Carries the medians from BM_PairedRatio to main, which prints them after the benchmark report.
// Both stay 0 when a filter leaves that benchmark out.
PairedFigures g_paired;

// The two, one right after the other in every iteration, so that a busy machine slows both
// alike and the ratio of the medians stays meaningful.
void BM_PairedRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = DocumentText();
    std::vector<double> parse, load;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
        // This one reading ends the parse and starts the load. The document, the text and the
        // config are destroyed at the end of the iteration, after t2, so neither sample contains
        // their clean-up, and the vectors grow outside both spans too.
        const auto t1 = Clock::now();
        auto read = ok::ReadWholeFile(DocumentPath());
        auto config = ok::GameConfigReader::Load(*read);
        benchmark::DoNotOptimize(config);
        const auto t2 = Clock::now();
        parse.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        load.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    g_paired = {Median(parse), Median(load)};
    state.counters["parse_us"] = g_paired.parseMicros;
    state.counters["load_us"] = g_paired.loadMicros;
    state.counters["ratio"] = g_paired.parseMicros > 0 ? g_paired.loadMicros / g_paired.parseMicros : 0;
}

BENCHMARK(BM_ParseOnly)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadShipped)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedRatio)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ok::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Reading the document here makes a missing file end the program before any benchmark has run.
    const std::string& text = DocumentText();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A zero median means the paired benchmark did not run, so there is no ratio to print or
    // divide by.
    if (g_paired.parseMicros > 0) {
        std::printf("\nconfig_load: %s, %zu bytes\n", DocumentPath().c_str(), text.size());
        std::printf("config_load: median load %.1f us, median bare parse %.1f us, ratio %.2fx (goal <= 2x)\n",
                    g_paired.loadMicros, g_paired.parseMicros, g_paired.loadMicros / g_paired.parseMicros);
    }
    return 0;
}
