#pragma once
// The configuration server's list of balance files.
#include <cstdint>
#include <string>
#include <vector>

namespace ok {

struct GameConfigFileData {
    std::string id;  // the key to download the document with
    std::string name;
    std::int64_t timestamp = 0;  // upload time, seconds since 1970 UTC
};

struct ConfigListResponse {
    std::vector<GameConfigFileData> configs;
};

}  // namespace ok
