#pragma once
// The rules a special event's picture must pass before the game keeps it: it comes from our own
// server or over https, it is small, and it is really a PNG or JPEG of a sane size. The event
// document comes from outside, so its picture address is treated as hostile.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Picture.h"

namespace ok {

struct EventPicture {
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxSide = 2048;
    static constexpr double kDownloadTimeout = 10.0;  // seconds

    // An http(s) address on the configured server's host, or any https address.
    [[nodiscard]] static bool IsAllowedAddress(std::string_view url, std::string_view serverBase);
    // Width and height from a PNG or JPEG header; none for anything else or a broken header.
    [[nodiscard]] static std::optional<std::pair<int, int>> ReadSize(std::string_view bytes);
    // The picture when the bytes pass every rule, else none with the reason in `error`.
    [[nodiscard]] static std::shared_ptr<const Picture> FromBytes(std::string bytes, std::string* error);
};

}  // namespace ok
