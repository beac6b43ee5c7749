#pragma once
// Sensible values for saved numbers. A document can fit its C++ types and still hold a wave the
// battle cannot count past, a login day the week does not have or a world that does not exist.
// After a load each record that declares KeepInRange(RecordRanges&, Record&) brings its numbers
// into range: a value is clamped, or a list entry that means nothing is dropped. One warning per
// field names the first offender and how many there were, so a list of 300,000 bad entries logs
// one line. Bringing a record into range twice changes nothing the second time, which keeps a
// load, save and load again stable.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ok {

// The largest values the game keeps. Room enough for any real player, small enough that the
// arithmetic the game does on them (next wave, one-based numbers, sums of two) cannot overflow.
struct SavedLimits {
    static constexpr int MaxWaveIndex = 1'000'000;
    static constexpr int MaxWaveNumber = MaxWaveIndex + 1;
    static constexpr int MaxCount = 1'000'000'000;
    static constexpr std::int32_t MaxTimestamp = std::numeric_limits<std::int32_t>::max();
};

class RecordRanges {
public:
    explicit RecordRanges(std::string_view dataId) : dataId_(dataId) {}
    RecordRanges(const RecordRanges&) = delete;
    RecordRanges& operator=(const RecordRanges&) = delete;
    ~RecordRanges();

    template <std::integral T, std::integral L, std::integral H>
    void Clamp(const char* field, T& value, L low, H high) {
        const T lo = static_cast<T>(low);
        const T hi = static_cast<T>(high);
        if (value >= lo && value <= hi) return;
        const T kept = std::clamp(value, lo, hi);
        Note(field, std::to_string(value), std::to_string(kept));
        value = kept;
    }

    // An enumeration value outside [0, count) becomes the fallback.
    template <class E>
        requires std::is_enum_v<E>
    void Enum(const char* field, E& value, int count, E fallback) {
        const auto raw = static_cast<std::underlying_type_t<E>>(value);
        if (raw >= 0 && raw < count) return;
        Note(field, std::to_string(raw), std::to_string(static_cast<std::underlying_type_t<E>>(fallback)));
        value = fallback;
    }

    // Drops the entries for which bad(entry) is true, then brings the rest into range.
    template <class T, class Bad>
    void DropIf(const char* field, std::vector<T>& list, Bad bad) {
        const auto kept = std::remove_if(list.begin(), list.end(), bad);
        const auto dropped = static_cast<std::size_t>(list.end() - kept);
        if (dropped > 0) {
            list.erase(kept, list.end());
            Note(field, std::to_string(dropped) + (dropped == 1 ? " entry" : " entries"), {}, dropped);
        }
        Each(list);
    }

    template <class T>
    void Each(std::vector<T>& list) {
        if constexpr (requires(RecordRanges& r, T& t) { KeepInRange(r, t); }) {
            for (T& entry : list) KeepInRange(*this, entry);
        }
    }

    // How many values were changed or entries dropped.
    std::size_t Changes() const { return changes_; }

private:
    struct Finding {
        std::string field;
        std::string first;
        std::string kept;  // empty for dropped entries
        std::size_t count = 0;
    };

    void Note(const char* field, std::string value, std::string kept, std::size_t count = 1);

    std::string dataId_;
    std::vector<Finding> findings_;
    std::size_t changes_ = 0;
};

template <class T>
concept RangedRecord = requires(RecordRanges& ranges, T& record) { KeepInRange(ranges, record); };

}  // namespace ok
