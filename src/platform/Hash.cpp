/*
 * Wraps OpenSSL's one-call digest and Base64 block functions, sizing each output before the call
 * and cutting Base64 results to their real length after it.
 */
#include "platform/Hash.h"

#include <openssl/evp.h>

namespace ok {

std::array<std::uint8_t, 16> Md5(std::string_view bytes) {
    std::array<std::uint8_t, 16> out{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters per three bytes, rounded up: 4 bytes give 4 * (6 / 3) = 8. EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t len = static_cast<std::size_t>(n);
    // DecodeBlock counts the padding as zero bytes; drop them.
    if (!text.empty() && text.back() == '=') --len;
    // "TQ==" decodes to 3 bytes and loses one for each '=', leaving 1.
    if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
    out.resize(len);
    return out;
}

}  // namespace ok
