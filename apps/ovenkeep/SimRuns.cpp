/*
 * Plays many seeds by forking one child process per seed, at most options.jobs at a time, and
 * merges the results. A child runs the simulator for its seed and prints a JSON report into a
 * pipe; the parent polls the pipes, gathers the text until end of file, then reaps the child and
 * keeps its summary. A seed that cannot start or gives no usable summary counts as failed and
 * stays out of the statistics.
 */
#include "SimRuns.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace ok::app {
namespace {

// Has no destructor to release anything: Finish closes out and reaps pid, so it must run once for
// each started child.
struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's standard output
    unsigned seed = 0;
    std::string text;
};

// Runs one seed in a fork of this process (nothing of the game is running yet), its JSON report
// on the pipe; a child that could not start is reported as a failed run.
bool Start(const SimOptions& options, unsigned seed, Child& child) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // Text still buffered at the fork would be copied into the child and flushed there as well,
    // ahead of its report.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[1]);
        SimOptions one = options;
        // With more than one run RunSimulator would come back to RunSimulatorSeeds, and the child
        // would fork children itself.
        one.runs = 1;
        one.seed = seed;
        one.json = true;
        const int code = RunSimulator(one);
        std::fflush(stdout);
        ::_exit(code);
    }
    ::close(fds[1]);
    child = Child{pid, fds[0], seed, {}};
    return true;
}

// Reads what is there; false once the child has closed its end.
bool Drain(Child& child) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n > 0) {
            child.text.append(buffer, static_cast<std::size_t>(n));
            // A short read means the pipe is emptied for now, so control goes back to poll and the
            // other children get their turn.
            if (static_cast<std::size_t>(n) < sizeof buffer) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

// The summary of a finished child, or null when it failed or printed something else.
nlohmann::json Finish(Child& child) {
    ::close(child.out);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; otherwise status would still hold its
    // initial 0 and pass for a clean exit.
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
    // The report is the last line, and the search starts before its closing newline: in "a\n{}\n"
    // (5 characters) it starts at index 3, finds the newline at 1 and leaves "{}\n".
    const auto lineStart = child.text.find_last_of('\n', child.text.size() >= 2 ? child.text.size() - 2 : 0);
    const std::string last = child.text.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
    if (!report.is_object() || !report.contains("summary") || !report["summary"].is_object()) return nullptr;
    return report["summary"];
}

nlohmann::json Spread(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Sorted values 4, 6, 8, 10 give (6 + 8) / 2 = 7; with 4, 6, 8 the middle one, 6, is taken.
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {{"min", values.front()}, {"median", median}, {"max", values.back()}};
}

// The format must hold exactly three conversions for doubles, in the order min, median, max. A
// null spread, which is what Spread returns for no values, becomes "none".
std::string Text(const nlohmann::json& spread, const char* format) {
    if (spread.is_null()) return "none";
    char line[128];
    std::snprintf(line, sizeof line, format, spread["min"].get<double>(), spread["median"].get<double>(),
                  spread["max"].get<double>());
    return line;
}

}  // namespace

nlohmann::json SimSpread(const std::vector<nlohmann::json>& summaries) {
    std::vector<double> waves;
    std::vector<double> keyHours;
    int stuck = 0;
    for (const nlohmann::json& s : summaries) {
        waves.push_back(s.value("highest_wave", 0.0));
        // A negative time marks a run that never reached the key wave. It is left out of the hours
        // rather than counted as zero, so 7200 s adds 2.0 and -1 adds nothing.
        const double keySeconds = s.value("key_wave_sim_seconds", -1.0);
        if (keySeconds >= 0.0) keyHours.push_back(keySeconds / 3600.0);
        stuck += s.value("stuck", false) ? 1 : 0;
    }
    return {{"runs", summaries.size()},
            {"highest_wave", Spread(waves)},
            {"key_wave_hours", Spread(keyHours)},
            {"reached_key_wave", keyHours.size()},
            {"stuck", stuck}};
}

int RunSimulatorSeeds(const SimOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<Child> running;
    std::vector<std::pair<unsigned, nlohmann::json>> done;
    int failed = 0;
    int next = 0;
    while (next < options.runs || !running.empty()) {
        while (next < options.runs && static_cast<int>(running.size()) < options.jobs) {
            // next counts seeds tried, failed starts included, so the outer loop ends even if no
            // child starts. Seed 5 with 3 runs plays 5, 6 and 7.
            const unsigned seed = options.seed + static_cast<unsigned>(next++);
            Child child;
            if (Start(options, seed, child)) {
                running.push_back(std::move(child));
            } else {
                std::fprintf(stderr, "ovenkeep sim: seed %u could not be started\n", seed);
                ++failed;
            }
        }
        std::vector<pollfd> fds;
        for (const Child& c : running) fds.push_back({c.out, POLLIN, 0});
        // Polling an empty list without a timeout would wait for ever; this happens when all the
        // starts of this round failed.
        if (fds.empty()) continue;
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Walks backwards because erasing entry i shifts only the later ones, so the entries still
        // to visit keep matching fds.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (fds[i].revents == 0 || Drain(running[i])) continue;
            nlohmann::json summary = Finish(running[i]);
            if (summary.is_null()) {
                std::fprintf(stderr, "ovenkeep sim: seed %u failed\n", running[i].seed);
                ++failed;
            } else {
                done.emplace_back(running[i].seed, std::move(summary));
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Children finish in any order; sorting by seed keeps the order of the listed runs independent
    // of timing.
    std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<nlohmann::json> summaries;
    for (const auto& [seed, summary] : done) summaries.push_back(summary);
    nlohmann::json spread = SimSpread(summaries);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    spread["failed"] = failed;
    spread["wall_seconds"] = wall;
    if (options.json) {
        std::puts(nlohmann::json{{"runs", summaries}, {"spread", spread}}.dump().c_str());
    } else {
        for (const nlohmann::json& s : summaries) {
            const double key = s.value("key_wave_sim_seconds", -1.0);
            char keyText[32] = "never";
            if (key >= 0) std::snprintf(keyText, sizeof keyText, "at %.2f h", key / 3600.0);
            std::printf("seed %6u  highest wave %4d  losses %3d%s  key wave %s  simulated %.2f h  %.0fx\n",
                        s.value("seed", 0u), s.value("highest_wave", 0), s.value("losses", 0),
                        s.value("stuck", false) ? " (stuck)" : "", keyText, s.value("sim_seconds", 0.0) / 3600.0,
                        s.value("speedup", 0.0));
        }
        std::printf("%zu runs (%d failed), wall %.1f s: highest wave %s; hours to key wave %s (%zu reached it)\n",
                    summaries.size(), failed, wall, Text(spread["highest_wave"], "min %.0f, median %.1f, max %.0f").c_str(),
                    Text(spread["key_wave_hours"], "min %.2f, median %.2f, max %.2f").c_str(),
                    spread["reached_key_wave"].get<std::size_t>());
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace ok::app
