#pragma once
// MD5 digests and standard Base64 (with '=' padding), for picture-cache file names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ok {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
// None when the text is not valid Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace ok
