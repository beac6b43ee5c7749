#pragma once
#include <cstdint>
#include <string>

#include "config/records/Balance.h"

namespace ok::GameConfig {

// The balance document's root object.
struct Root {
    std::int32_t version = 0;
    std::string name;
    std::int64_t timestamp = 0;  // last edit, seconds since 1970 UTC
    Balance balance;
};

}  // namespace ok::GameConfig
