/*
 * Finds colour tags in a string and separates them from the visible text. TagAt decides whether a
 * tag starts at a position, and both the test and the parser rely on it, so they agree on what
 * counts as one. Stripping is a parse whose runs are thrown away.
 */
#include "engine/TextColorTags.h"

#include <optional>

#include "engine/PrefabReader.h"

namespace ok {
namespace {

// The tag starting at `at` ("<#" ... ">") and its length, when it is one.
std::optional<Color> TagAt(std::string_view text, std::size_t at, std::size_t& length) {
    if (text.compare(at, 2, "<#") != 0) return std::nullopt;
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::size_t size = close - at - 1;  // "#RRGGBB"
    if (size != 7 && size != 9) return std::nullopt;
    std::optional<Color> color = PrefabReader::ParseColor(std::string(text.substr(at + 1, size)));
    if (color) length = close - at + 1;
    return color;
}

}  // namespace

bool HasColorTags(std::string_view text) {
    for (std::size_t at = text.find("<#"); at != std::string_view::npos; at = text.find("<#", at + 1)) {
        std::size_t length = 0;
        if (TagAt(text, at, length)) return true;
    }
    return false;
}

TaggedText ParseColorTags(std::string_view text) {
    TaggedText out;
    out.plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        if (text[at] == '<') {
            if (std::optional<Color> color = TagAt(text, at, length)) {
                // The run begins where the plain text ends so far: "a<#FF0000>b" gives plain "ab"
                // and a run at 1. A tag at the very end leaves a run starting at plain.size().
                out.runs.push_back({out.plain.size(), *color});
                at += length;
                continue;
            }
        }
        out.plain.push_back(text[at++]);
    }
    return out;
}

std::string StripColorTags(std::string_view text) { return ParseColorTags(text).plain; }

}  // namespace ok
