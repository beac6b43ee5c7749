#pragma once
// "world_{0}_soft": the cookie balance of one world.
#include <cstdint>

#include "persistence/RecordJson.h"

namespace ok {

struct SoftCurrencyV1 {
    static constexpr int Version = 1;
    int version = Version;
    std::uint64_t soft = 0;

    bool operator==(const SoftCurrencyV1&) const = default;
};
OK_SAVED_RECORD(SoftCurrencyV1, version, soft)

}  // namespace ok
