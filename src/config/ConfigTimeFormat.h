#pragma once
// Timestamps as the developer tools show them: "dd MMM yyyy hh:mm:ss tt" in local time with
// English month names, e.g. "05 Mar 2026 02:07:09 PM".
#include <cstdint>
#include <string>

namespace ok {

class ConfigTimeFormat {
public:
    // Seconds since 1970 UTC, in the zone of the process's LocalClock. A moment outside the years
    // 1 to 9999 is logged and gives the empty text.
    static std::string TimestampToString(std::int64_t timestamp);
};

}  // namespace ok
