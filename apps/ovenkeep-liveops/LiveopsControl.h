#pragma once
// What a test or a scenario makes the liveops service do instead of its ordinary answers: move or
// freeze its clock, and per path answer a fixed status and body, hang (never answer), or reset
// the connection; it also counts the requests of each path. Shared by the service's threads.
//
// The same controls reach a separate service through POST /control (loopback only, and only when
// the service was started with --control); see LiveopsControlRoute.h.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ok {

struct LiveopsRule {
    enum class Kind { Answer, Hang, Reset };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
};

class LiveopsControl {
public:
    // Paths named by a control are kept short and printable; at most this many rules at once and
    // this many paths counted (later paths are counted under kOtherPaths).
    static constexpr std::size_t kLongestPath = 256;
    static constexpr std::size_t kMostRules = 64;
    static constexpr std::size_t kMostCountedPaths = 256;
    static constexpr std::string_view kOtherPaths = "(other)";
    // How far the clock may be moved or set from 1970 (about 35000 years): sums of such seconds
    // never overflow, however often a control moves it.
    static constexpr std::int64_t kFarthest = std::int64_t{1} << 40;

    // What the clock runs on (seconds since 1970 UTC); the system clock when none is set.
    void SetTimeSource(std::function<std::int64_t()> source);
    // The clock runs this many seconds ahead of its source (negative: behind).
    void SetTimeOffset(std::int64_t seconds);
    void ShiftTime(std::int64_t seconds);
    // The clock reads `at` from now on, running on from there (at: seconds since 1970 UTC).
    void SetTimeTo(std::int64_t at);
    // The clock stands still at `at` until Unfreeze (or a new SetTimeTo) lets it run from there.
    void Freeze(std::int64_t at);
    void Unfreeze();
    [[nodiscard]] std::int64_t Now() const;

    // False for a path that is not "/..." of printable characters within kLongestPath, or when
    // the rules are full.
    bool SetRule(std::string_view path, LiveopsRule rule);
    void ClearRule(std::string_view path);
    void ClearRules();
    [[nodiscard]] std::optional<LiveopsRule> RuleFor(std::string_view path) const;

    void Count(std::string_view path);
    [[nodiscard]] std::map<std::string, std::uint64_t> Counts() const;
    [[nodiscard]] std::uint64_t CountOf(std::string_view path) const;
    void ResetCounts();

    static bool IsControllablePath(std::string_view path);
    // Whether a peer's address (as the service writes it) is this machine's loopback.
    static bool IsLoopbackPeer(std::string_view address);

private:
    std::int64_t SourceNow() const;

    mutable std::mutex mutex_;
    std::function<std::int64_t()> source_;
    std::int64_t offset_ = 0;
    std::optional<std::int64_t> frozen_;
    std::map<std::string, LiveopsRule, std::less<>> rules_;
    std::map<std::string, std::uint64_t, std::less<>> counts_;
};

}  // namespace ok
