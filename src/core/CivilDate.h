#pragma once
// Calendar dates of the proleptic Gregorian calendar counted as days since 1970-01-01, both
// ways, exact for every year the game can meet (and far beyond).
#include <cstdint>

namespace ok {

struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1;  // 1 to 12
    unsigned day = 1;    // 1 to 31

    static constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
        y -= m <= 2;
        const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
        const auto yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
    }

    static constexpr CivilDate FromDays(std::int64_t z) {
        z += 719'468;
        const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
        const auto doe = static_cast<unsigned>(z - era * 146'097);
        const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
        const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const unsigned mp = (5 * doy + 2) / 153;
        const unsigned day = doy - (153 * mp + 2) / 5 + 1;
        const unsigned month = mp < 10 ? mp + 3 : mp - 9;
        return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
    }

    // Whole days since 1970-01-01 of a second count, rounded down (also before 1970).
    static constexpr std::int64_t DayOf(std::int64_t seconds) {
        return seconds >= 0 ? seconds / 86'400 : (seconds - 86'399) / 86'400;
    }
};

}  // namespace ok
