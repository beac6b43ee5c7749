#pragma once
// A lean reader for the JSON the game starts with (the balance document, the templates, the
// panels): one pass over the bytes straight into the document tree, the very tree the general
// parser builds. Reading that content was most of a start-up, and the general parser's lexer
// most of the reading.
//
// It takes only what it is sure of. Anything else, malformed or merely unusual (a byte order
// mark, a number beyond a double, nesting deeper than any of our documents), it declines, and the
// caller hands the text to the general parser, which then accepts it or says exactly what is
// wrong: the same answer as ever, only slower.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ok {

class JsonReader {
public:
    // Deeper than this is declined (no document of ours comes close).
    static constexpr int kMaxDepth = 256;

    // The document, or nothing when the text is declined.
    [[nodiscard]] static std::optional<nlohmann::json> Read(std::string_view text);
    // The document as nlohmann::json::parse(text, nullptr, false) gives it (discarded when
    // malformed), by the lean reader when it can.
    [[nodiscard]] static nlohmann::json ReadOrDiscard(std::string_view text);
    // The document, or the general parser's exception for a malformed text.
    [[nodiscard]] static nlohmann::json ReadOrThrow(std::string_view text);
};

}  // namespace ok
