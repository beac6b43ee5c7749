#pragma once
// Fitting a label into its box: the largest size, from the label's own down to a minimum share of
// it, at which the text fits, on one line or broken at spaces onto more; a label that fits at no
// size down to the minimum is laid out at the minimum and squeezed into the box, and says so.
// Works in any unit (canvas units, pixels) as long as the measure uses the same.
#include <functional>
#include <string>
#include <string_view>

namespace ok {

struct TextFit {
    std::string text;   // the label with the line breaks to draw it with
    float size = 0.0f;  // the size to draw it at
    int lines = 0;
    float width = 0.0f;   // of the widest line, at that size
    float height = 0.0f;  // of all lines, at that size
    bool fits = false;    // false: even the minimum size spilled out and had to be squeezed
};

// Width and line height of one line of text (no line breaks) at a size; false when it cannot be
// measured (no font).
using MeasureLine = std::function<bool(std::string_view line, float size, float& width, float& lineHeight)>;

// Labels may shrink to this share of their own size before they spill.
inline constexpr float kTextFitMinShare = 0.6f;

TextFit FitText(std::string_view text, float size, float boxWidth, float boxHeight, const MeasureLine& measure,
                float minShare = kTextFitMinShare);

}  // namespace ok
