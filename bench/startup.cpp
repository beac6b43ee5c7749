// Wall time of `ovenkeep --headless --frames 1` on a fresh data folder: process start, loading
// the balance and the templates, building the battle scene, one frame, shutting down.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts the program, waits for it to end and returns its exit code, or -1 if it could not be
// started or was ended by a signal.
int RunOnce(const std::string& dataDir) {
    std::vector<std::string> args{OK_OVENKEEP_EXE, "--headless", "--frames", "1", "--data-dir", dataDir, "--seed", "1"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn has
    // returned. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is redirected in the child only, so the benchmark's own error output still
    // shows.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessStartUp(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "ovenkeep-startup-bench";
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The numbering restarts with each repetition, so the folder of an earlier one is removed
        // first, with the clock paused.
        const auto folder = root / std::to_string(run++);
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        if (RunOnce(folder.string()) != 0) {
            state.SkipWithError("ovenkeep --headless --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove_all(root);
}

// Real time is needed because the work happens in a child process while this one merely waits.
BENCHMARK(BM_HeadlessStartUp)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
