// "<#RRGGBB>" colour tags: where they start their colour, and what is only text.
#include "engine/TextColorTags.h"

#include <gtest/gtest.h>

namespace ok {
namespace {

// Each run's begin counts characters of the plain text, not of the source: "12% " leaves four
// characters once its tag is gone, so the second run begins at 4.
TEST(TextColorTags, TagsColourTheTextAfterThemAndAnythingElseStaysText) {
    const TaggedText t = ParseColorTags("<#E37678>12% <#4BB8E5>EARNINGS BOOST!");
    EXPECT_EQ(t.plain, "12% EARNINGS BOOST!");
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].begin, 0u);
    EXPECT_NEAR(t.runs[0].color.r, 0xE3 / 255.0f, 1e-4f);
    EXPECT_EQ(t.runs[1].begin, 4u);
    EXPECT_NEAR(t.runs[1].color.b, 0xE5 / 255.0f, 1e-4f);

    // Five digits, a non-hex digit or a missing ">" keep the text whole. Eight digits still form a
    // tag.
    const std::pair<const char*, const char*> plain[] = {
        {"a < b > c", "a < b > c"},
        {"<#12345>short", "<#12345>short"},
        {"<#GGGGGG>not hex", "<#GGGGGG>not hex"},
        {"<#ff8800", "<#ff8800"},
        {"half <#ff880080>see-through", "half see-through"},
        {"end<#ff8800>", "end"},
    };
    for (const auto& [text, shown] : plain) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StripColorTags(text), shown);
        // Tags must be reported exactly when stripping changes the text.
        EXPECT_EQ(HasColorTags(text), std::string_view(text) != shown);
    }
}

}  // namespace
}  // namespace ok
