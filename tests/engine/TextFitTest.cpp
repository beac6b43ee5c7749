// Fitting a label: its own size when it fits, smaller on one line or wrapped when not, squeezed
// (and reported) only below the minimum. Measured here with a monospace "font": every character
// is 0.5 of the size wide and a line is 1.2 of the size high.
#include <gtest/gtest.h>

#include "engine/TextFit.h"

namespace ok {
namespace {

bool Mono(std::string_view line, float size, float& width, float& lineHeight) {
    width = static_cast<float>(line.size()) * size * 0.5f;
    lineHeight = size * 1.2f;
    return true;
}

TEST(TextFitTest, ShrinksThenWrapsThenSqueezes) {
    struct Case {
        const char* text;
        float boxW, boxH;
        const char* laidOut;
        float minSize, maxSize;
        bool fits;
    };
    const Case cases[] = {
        {"Sell", 100, 30, "Sell", 20, 20, true},                                  // fits as it is
        {"Supercharge", 100, 30, "Supercharge", 17.5f, 18.2f, true},                 // shrinks on one line
        {"Retry for 25 rainbow cookies", 200, 60, "Retry for 25 rainbow\ncookies", 20, 20, true},  // wraps
        {"Line one\nline two", 200, 60, "Line one\nline two", 20, 20, true},       // its own breaks stay
        {"Unbreakable-very-long-word", 60, 30, "Unbreakable-very-long-word", 0.1f, 12, false},  // squeezed
    };
    for (const Case& c : cases) {
        const TextFit fit = FitText(c.text, 20.0f, c.boxW, c.boxH, Mono);
        EXPECT_EQ(fit.text, c.laidOut) << c.text;
        EXPECT_GE(fit.size, c.minSize) << c.text;
        EXPECT_LE(fit.size, c.maxSize) << c.text;
        EXPECT_EQ(fit.fits, c.fits) << c.text;
        EXPECT_LE(fit.width, c.boxW + 0.01f) << c.text << ": a label never spills, even squeezed";
        EXPECT_LE(fit.height, c.boxH + 0.01f) << c.text;
    }
    EXPECT_FALSE(FitText("No font", 20.0f, 100, 30, [](std::string_view, float, float&, float&) { return false; }).fits);
}

}  // namespace
}  // namespace ok
