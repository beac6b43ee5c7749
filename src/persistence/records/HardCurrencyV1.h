#pragma once
// "hard": the rainbow-cookie balance, shared by all worlds.
#include <cstdint>

#include "persistence/RecordJson.h"

namespace ok {

struct HardCurrencyV1 {
    static constexpr int Version = 1;
    int version = Version;
    std::uint64_t hard = 0;

    bool operator==(const HardCurrencyV1&) const = default;
};
OK_SAVED_RECORD(HardCurrencyV1, version, hard)

}  // namespace ok
