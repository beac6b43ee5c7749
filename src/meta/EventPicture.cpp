/*
 * Decides whether a picture address may be fetched and whether the received bytes may be kept as a
 * picture. FromBytes checks the byte count, reads the dimensions from the PNG or JPEG header
 * through ReadSize, and checks them before it takes the bytes over. The pixel data itself is not
 * decoded here.
 */
#include "meta/EventPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/HttpUrl.h"

namespace ok {
namespace {

// Bytes 0x01 0x02 give 0x0102 = 258. The caller must make sure that at + count lies within the
// bytes; the unsigned cast keeps bytes from 0x80 up from being sign-extended.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool SameHost(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::pair<int, int>> PngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The signature takes 8 bytes and the chunk length 4, then comes "IHDR" at 12, the width at 16
    // and the height at 20, hence at least 24 bytes.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // A side above INT32_MAX would turn negative as an int; capped, it stays positive and fails
    // the kMaxSide test.
    return std::pair<int, int>{static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes, 16, 4), INT32_MAX)),
                               static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes, 20, 4), INT32_MAX))};
}

// Walks the segments up to the first frame header, which holds the size.
std::optional<std::pair<int, int>> JpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The length counts its own two bytes, so anything below 2 is broken. With at = 2 and a
        // length of 16, the next segment starts at 20.
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers, so they hold no size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and precision fill the first five bytes, then come two for the height
            // and two for the width.
            if (at + 9 > bytes.size()) return std::nullopt;
            return std::pair<int, int>{static_cast<int>(BigEndian(bytes, at + 7, 2)), static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

bool EventPicture::IsAllowedAddress(std::string_view url, std::string_view serverBase) {
    const std::optional<HttpUrl> picture = HttpUrl::Parse(url);
    if (!picture) return false;
    // Over https any host will do; plain http must name the server's own host, and is refused if
    // the server address cannot be parsed.
    if (picture->https) return true;
    const std::optional<HttpUrl> server = HttpUrl::Parse(serverBase);
    return server && SameHost(server->host, picture->host);
}

std::optional<std::pair<int, int>> EventPicture::ReadSize(std::string_view bytes) {
    if (auto size = PngSize(bytes)) return size;
    return JpegSize(bytes);
}

std::shared_ptr<const Picture> EventPicture::FromBytes(std::string bytes, std::string* error) {
    auto fail = [error](std::string reason) -> std::shared_ptr<const Picture> {
        if (error != nullptr) *error = std::move(reason);
        return nullptr;
    };
    if (bytes.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    const auto size = ReadSize(bytes);
    if (!size) return fail("not a PNG or JPEG picture");
    const auto [width, height] = *size;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return fail("a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    auto picture = std::make_shared<Picture>();
    // The size was copied out as numbers, so moving the bytes away leaves width and height valid.
    picture->bytes = std::move(bytes);
    picture->width = width;
    picture->height = height;
    return picture;
}

}  // namespace ok
