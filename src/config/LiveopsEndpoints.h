#pragma once
// The paths the game reads from the liveops service, and the largest answer each may give. The
// service refuses to serve a file over its path's cap and the client gives up on a longer
// answer, so a damaged or hostile server costs the game at most these few bytes per request.
#include <cstddef>
#include <string_view>

namespace ok::liveops {

inline constexpr std::string_view kTimePath = "/time";
inline constexpr std::string_view kEventPath = "/okp/event_1.json";
inline constexpr std::string_view kVersionPath = "/okp/version_android.txt";
inline constexpr std::string_view kConfigListPath = "/okp/get_config_list.php";
inline constexpr std::string_view kConfigFilePath = "/okp/get_config_file.php";

inline constexpr std::size_t kTimeAnswerCap = 4 * 1024;
inline constexpr std::size_t kVersionAnswerCap = 1024;
inline constexpr std::size_t kEventAnswerCap = 64 * 1024;
inline constexpr std::size_t kPictureAnswerCap = 4u << 20;
// Balance documents run to a few hundred KiB; the developer picker allows the client's own cap.
inline constexpr std::size_t kConfigAnswerCap = 32u << 20;

// By request path (query left out): the event's pictures are any other file of /okp/; a path the
// game never asks for gets the smallest cap.
constexpr std::size_t AnswerCapFor(std::string_view path) {
    path = path.substr(0, path.find('?'));
    if (path == kTimePath) return kTimeAnswerCap;
    if (path == kVersionPath) return kVersionAnswerCap;
    if (path == kEventPath) return kEventAnswerCap;
    if (path == kConfigListPath || path == kConfigFilePath) return kConfigAnswerCap;
    if (path.starts_with("/okp/")) return kPictureAnswerCap;
    return kVersionAnswerCap;
}

}  // namespace ok::liveops
