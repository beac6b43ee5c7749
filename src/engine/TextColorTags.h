#pragma once
// Colour tags in label texts: "<#RRGGBB>" (or "<#RRGGBBAA>") colours the text after it, up to
// the next tag. The window draws the colours; wherever a label cannot colour, the tags are
// dropped so they never show as text. Anything else in angle brackets is ordinary text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ok {

struct ColorRun {
    std::size_t begin = 0;  // into the plain text
    Color color;
};

struct TaggedText {
    std::string plain;           // the text without its tags
    std::vector<ColorRun> runs;  // in order; the text before the first run has the label's colour
};

[[nodiscard]] bool HasColorTags(std::string_view text);
[[nodiscard]] TaggedText ParseColorTags(std::string_view text);
[[nodiscard]] std::string StripColorTags(std::string_view text);

}  // namespace ok
