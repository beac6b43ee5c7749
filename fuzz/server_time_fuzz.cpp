// What the time server answers: any body through the game's reading of it. A time is believed
// only inside the plausible range, and it must survive the trip through a saved timestamp.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "time/ServerTimeProvider.h"
#include "time/TimeUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok;
    fuzz::QuietLog();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto timestamp = ServerTimeProvider::ParseAnswer(body);
    if (!timestamp) return 0;
    fuzz::Check(*timestamp >= ServerTimeProvider::kEarliestPlausible && *timestamp <= TimeUtils::kLatestTimestamp,
                "an implausible time was believed");
    fuzz::Check(TimeUtils::ToTimestamp(TimeUtils::ToLocalDateTime(*timestamp)) == *timestamp,
                "a believed time did not survive the trip through a timestamp");
    return 0;
}
