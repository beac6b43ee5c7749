#pragma once
// Colour tags inside a label's text: "<#E37678>37% <#4BB8E5>EARNINGS BOOST!" draws "37% " in the
// first colour and the rest in the second. Text before the first tag keeps the label's colour.
// A "<#" that is not a full tag (6 or 8 hex digits and '>') is ordinary text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace ok {

struct TextRun {
    std::string_view text;
    std::optional<Color> color;  // none: the label's own
};

[[nodiscard]] bool HasColourTags(std::string_view text);
// The runs in order; empty runs are left out.
[[nodiscard]] std::vector<TextRun> SplitColourTags(std::string_view text);
// The text a player reads, without its tags.
[[nodiscard]] std::string StripColourTags(std::string_view text);

}  // namespace ok
