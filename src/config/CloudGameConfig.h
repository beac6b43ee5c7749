#pragma once
// The configuration server of the developer picker: lists the balance files it offers and
// downloads one. The server's base address is the "server" setting. Callbacks run on the main
// loop, once per request.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigListResponse.h"

namespace ok {

class CloudGameConfig {
public:
    using ListCallback = std::function<void(std::optional<ConfigListResponse>)>;
    using FileCallback = std::function<void(std::optional<std::string>)>;

    static constexpr double Timeout = 5.0;  // seconds
    static constexpr const char* ListPath = "/okp/get_config_list.php";
    static constexpr const char* FilePath = "/okp/get_config_file.php";
    // A list far longer than any server would offer is refused unread.
    static constexpr std::size_t kMaxListBytes = 4u << 20;

    void GetGameConfigList(ListCallback callback) const;
    void GetGameConfigFile(const std::string& id, FileCallback callback) const;

    // None (logged) when the text is not a list answer.
    static std::optional<ConfigListResponse> ReadList(std::string_view body);
};

}  // namespace ok
