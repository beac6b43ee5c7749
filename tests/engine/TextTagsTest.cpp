// Colour tags split a label into runs; anything that is not a whole tag stays text.
#include <gtest/gtest.h>

#include "engine/TextTags.h"

namespace ok::test {
namespace {

// A run carries its own text and ends where the next tag starts, so "37% " keeps its trailing
// space.
TEST(TextTags, SplitALabelIntoColouredRuns) {
    const auto runs = SplitColourTags("<#E37678>37% <#4BB8E5>EARNINGS BOOST!");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "37% ");
    ASSERT_TRUE(runs[0].color.has_value());
    EXPECT_NEAR(runs[0].color->r, 0xE3 / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[0].color->b, 0x78 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[1].text, "EARNINGS BOOST!");
    EXPECT_NEAR(runs[1].color->g, 0xB8 / 255.0f, 1e-6f);
    EXPECT_EQ(StripColourTags("<#E37678>37% <#4BB8E5>EARNINGS BOOST!"), "37% EARNINGS BOOST!");
}

TEST(TextTags, LeaveWhatIsNotATagAsText) {
    // A tag needs its full count of hex digits and a closing ">"; a near miss must come back
    // unchanged, character for character.
    for (const char* text : {"plain", "<#E3767>short", "<#E37678 no end", "<#GGGGGG>x", "a <# b", "<#E37678"}) {
        EXPECT_FALSE(HasColourTags(text)) << text;
        EXPECT_EQ(StripColourTags(text), text);
    }
    const auto runs = SplitColourTags("before <#00FF0080>after");
    ASSERT_EQ(runs.size(), 2u);
    // Text ahead of the first tag has no colour of its own, which differs from being black.
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_NEAR(runs[1].color->a, 0x80 / 255.0f, 1e-6f);
    // A tag with nothing after it yields no run.
    EXPECT_TRUE(SplitColourTags("<#000000>").empty());
}

}  // namespace
}  // namespace ok::test
