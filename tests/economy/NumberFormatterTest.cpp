/*
 * Checks how amounts become short text, first through the formatter's two entry points, which must
 * agree, and then through the bar that shows the balances.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/NumberFormatter.h"

namespace ok {
namespace {

TEST(NumberFormatter, FormatsEveryRange) {
    struct Case {
        uint64_t n;
        const char* text;
    };
    // Below 100,000 the digits are grouped by commas; from there on four digits and a suffix
    // remain. The rest is cut off, not rounded, so 999,999 reads 999.9K and an amount is not shown
    // as more than it is.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {99999, "99,999"},
        {100000, "100.0K"},
        {123456, "123.4K"},
        {999999, "999.9K"},
        {1000000, "1.000M"},
        {1234567, "1.234M"},
        {12345678, "12.34M"},
        {123456789, "123.4M"},
        {1234567890, "1.234B"},
        {1000000000000ull, "1.000t"},
        {1000000000000000ull, "1.000Qa"},
        {999999999999999999ull, "999.9Qa"},
        {1000000000000000000ull, "1.000Qi"},
        {std::numeric_limits<uint64_t>::max(), "18.44Qi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::Format(c.n), c.text) << c.n;
        EXPECT_EQ(NumberFormatter::FormatText(c.n).View(), c.text) << c.n;
    }
}

}  // namespace
}  // namespace ok

#include "economy/ResourceBar.h"

namespace ok {
namespace {

TEST(ResourceBar, ShowsFormattedBalancesAndSwapsHardForKeys) {
    ResourceBar bar;
    bar.SetSoftValue(1234567);
    bar.SetHardValue(99999);
    bar.SetKeyString("2");
    bar.SetSoftIcon(2);
    EXPECT_EQ(bar.SoftText(), "1.234M");
    EXPECT_EQ(bar.HardText(), "99,999");
    EXPECT_EQ(bar.SoftIconWorld(), 2);
    EXPECT_TRUE(bar.HardShown());
    // Keys take the place of the hard balance, so this one call also hides it.
    bar.ShowKeys(true);
    EXPECT_TRUE(bar.KeysShown());
    EXPECT_FALSE(bar.HardShown());
    bar.ShowSoft(false);
    EXPECT_FALSE(bar.SoftShown());
}

}  // namespace
}  // namespace ok
