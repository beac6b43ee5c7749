#include "engine/TextFit.h"

#include <algorithm>
#include <cmath>

namespace ok {
namespace {

struct Layout {
    std::string text;
    int lines = 0;
    float width = 0.0f;
    float lineHeight = 0.0f;
};

// Greedy breaking at spaces to fit maxWidth; a word wider than the box stays whole on its line
// (the layout then reports that width). Line breaks already in the text are kept.
bool Lay(std::string_view text, float size, float maxWidth, const MeasureLine& measure, Layout& out) {
    out = Layout{};
    std::string line;
    float w = 0.0f, h = 0.0f;
    auto finish = [&]() -> bool {
        float lw = 0.0f, lh = 0.0f;
        if (!line.empty() && !measure(line, size, lw, lh)) return false;
        if (line.empty() && !measure(" ", size, w, lh)) return false;
        if (!out.text.empty() || out.lines > 0) out.text += '\n';
        out.text += line;
        out.width = std::max(out.width, lw);
        out.lineHeight = std::max(out.lineHeight, lh);
        ++out.lines;
        line.clear();
        return true;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            if (word.empty()) continue;
            if (line.empty()) {
                line.assign(word);
                continue;
            }
            std::string longer = line + ' ';
            longer += word;
            if (!measure(longer, size, w, h)) return false;
            if (w <= maxWidth) {
                line = std::move(longer);
            } else {
                if (!finish()) return false;
                line.assign(word);
            }
        }
        if (!finish()) return false;
        if (end >= text.size()) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

TextFit FitText(std::string_view text, float size, float boxWidth, float boxHeight, const MeasureLine& measure, float minShare) {
    TextFit fit;
    fit.text.assign(text);
    fit.size = size;
    if (text.empty() || !(size > 0.0f)) {
        fit.fits = true;
        return fit;
    }
    const float smallest = size * std::clamp(minShare, 0.05f, 1.0f);
    // Steps of about 4 %: fine enough that the chosen size is near the largest that fits, few
    // enough that a long label is fitted in a handful of measurements.
    Layout layout;
    bool measured = false;
    for (float s = size; s >= smallest - 1e-3f; s -= std::max(size * 0.04f, 0.5f)) {
        if (!Lay(text, s, boxWidth, measure, layout)) return fit;
        measured = true;
        const float height = layout.lineHeight * static_cast<float>(layout.lines);
        if (layout.width <= boxWidth && height <= boxHeight) {
            fit = {std::move(layout.text), s, layout.lines, layout.width, height, true};
            return fit;
        }
    }
    if (!measured || !Lay(text, smallest, boxWidth, measure, layout)) return fit;
    // Nothing fits down to the minimum: keep its lines and squeeze the whole block into the box.
    const float height = layout.lineHeight * static_cast<float>(layout.lines);
    float squeeze = 1.0f;
    if (layout.width > boxWidth && layout.width > 0.0f) squeeze = boxWidth / layout.width;
    if (height * squeeze > boxHeight && height > 0.0f) squeeze = boxHeight / height;
    fit = {std::move(layout.text), smallest * squeeze, layout.lines, layout.width * squeeze, height * squeeze, false};
    return fit;
}

}  // namespace ok
