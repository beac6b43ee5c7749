/*
 * Cuts a label into coloured pieces at its tags. TagAt validates a tag and decodes its colour;
 * SplitColourTags walks the "<#" positions and emits the text between tags, and stripping joins
 * those pieces again. The runs are views into the caller's string, which must outlive them.
 */
#include "engine/TextTags.h"

namespace ok {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tag starting at `at` ("<#" already seen): its length and colour, or none.
std::optional<std::pair<std::size_t, Color>> TagAt(std::string_view text, std::size_t at) {
    for (std::size_t digits : {std::size_t{6}, std::size_t{8}}) {
        const std::size_t end = at + 2 + digits;
        // The '>' must stand exactly after 6 or 8 digits, at offset 8 or 10 from the '<'. With 6
        // digits the fourth channel keeps its 1.0, so the colour is opaque.
        if (end >= text.size() || text[end] != '>') continue;
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool hex = true;
        for (std::size_t i = 0; i < digits / 2 && hex; ++i) {
            const int hi = HexDigit(text[at + 2 + i * 2]);
            const int lo = HexDigit(text[at + 3 + i * 2]);
            hex = hi >= 0 && lo >= 0;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (hex) return std::pair{end + 1 - at, Color{channels[0], channels[1], channels[2], channels[3]}};
    }
    return std::nullopt;
}

}  // namespace

bool HasColourTags(std::string_view text) {
    for (std::size_t at = text.find("<#"); at != std::string_view::npos; at = text.find("<#", at + 1)) {
        if (TagAt(text, at)) return true;
    }
    return false;
}

std::vector<TextRun> SplitColourTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::optional<Color> color;
    std::size_t start = 0;
    auto close = [&](std::size_t end) {
        if (end > start) runs.push_back({text.substr(start, end - start), color});
    };
    for (std::size_t at = text.find("<#"); at != std::string_view::npos; at = text.find("<#", at + 1)) {
        const auto tag = TagAt(text, at);
        // A "<#" that is no tag leaves start alone, so it stays part of the current run.
        if (!tag) continue;
        close(at);
        color = tag->second;
        start = at + tag->first;
        // The loop searches from at + 1, so this resumes right behind the tag and finds one that
        // follows directly.
        at = start - 1;
    }
    close(text.size());
    return runs;
}

std::string StripColourTags(std::string_view text) {
    std::string out;
    for (const TextRun& run : SplitColourTags(text)) out += run.text;
    return out;
}

}  // namespace ok
