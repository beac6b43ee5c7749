// Amounts never wrap: sums stop at the top, differences at zero, formula floats are clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cards/TowerCardType.h"
#include "core/SaturatingMath.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// The difference is a − b, so the order of the operands matters: 30 and 50 give 0, while 50 and 30
// give 20.
struct BinaryCase {
    uint64_t a, b, sum, difference, product;
};

TEST(SaturatingMath, AddSubMulStopAtTheLimits) {
    // Plain unsigned arithmetic would wrap in these rows: kMax − 5 plus 10 would give 4, and 2^32
    // times 2^32 is 2^64, one past the top, which would give 0. A product with zero must stay 0
    // even when the other side is kMax.
    const BinaryCase cases[] = {
        {0, 0, 0, 0, 0},
        {30, 50, 80, 0, 1500},
        {50, 30, 80, 20, 1500},
        {kMax, 1, kMax, kMax - 1, kMax},
        {kMax - 5, 10, kMax, kMax - 15, kMax},
        {1ull << 32, 1ull << 32, 1ull << 33, 0, kMax},
        {kMax, kMax, kMax, 0, kMax},
        {kMax, 0, kMax, kMax, 0},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
    }
}

TEST(SaturatingMath, FloatConversionsClampAndTruncate) {
    struct Case {
        double value;
        uint64_t u64;
        int32_t i32;
    };
    // Casting a NaN or an out-of-range double to an integer is undefined in C++, so these must be
    // caught before the cast. 18446744073709551616.0 is 2^64, the double that kMax itself rounds
    // to, so the upper limit has to include it. Negative values become 0 for the signed result
    // too.
    const Case cases[] = {
        {std::nan(""), 0, 0},
        {-1.0, 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
        {12.9, 12, 12},
        {2147483647.5, 2147483647, 2147483647},
        {1e12, 1000000000000ull, 2147483647},
        {18446744073709551616.0, kMax, 2147483647},
        {std::numeric_limits<double>::infinity(), kMax, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SaturatingToU64(c.value), c.u64);
        EXPECT_EQ(SaturatingToI32(c.value), c.i32);
    }
}

class ResourcesTest : public testing::Test {
protected:
    test::EconomyWorld world;
    Resources& resources = Resources::Get();
};

TEST_F(ResourcesTest, BalancesSaturateAndNeverGoNegative) {
    resources.SetSoft(30);
    resources.SubSoft(50);
    EXPECT_EQ(resources.Soft, 0u);
    resources.SetSoft(kMax - 1);
    // Without the limit this sum would wrap round to 8.
    resources.AddSoft(10);
    EXPECT_EQ(resources.Soft, kMax);

    resources.SetHard(kMax);
    resources.AddHard(1);
    EXPECT_EQ(resources.Hard, kMax);
    resources.SubHard(kMax);
    EXPECT_EQ(resources.Hard, 0u);
}

TEST_F(ResourcesTest, HardGainRefreshesTheCardBadge) {
    // Two copies at level 1: level 2 is available, but the badge only learns it on a refresh.
    const TowerCardType card(TowerType::CookieJar, TowerPropertyType::Range);
    world.Cards().AddCard(card);
    world.Cards().AddCard(card);
    ASSERT_FALSE(CardProps::GetCardUpgradeReady());
    resources.AddHard(1);
    EXPECT_TRUE(CardProps::GetCardUpgradeReady());
}

TEST_F(ResourcesTest, LoadsPerWorldSoftAndGlobalHard) {
    PersistentDataManager& data = PersistentDataManager::Get();
    data.SaveSoft(0, 40);
    data.SaveSoft(1, 7000);
    // Too large for a double to hold exactly, so the value must pass through saving and loading as
    // an integer to come back unchanged.
    data.SaveHard(kMax);

    resources.LoadBalances(1);
    EXPECT_EQ(resources.Soft, 7000u);
    EXPECT_EQ(resources.Hard, kMax);

    resources.LoadBalances(2);  // never saved
    EXPECT_EQ(resources.Soft, 0u);

    // World 0 was saved with 40. ApplyStartingSoft replaces that with StartingSoft and does not
    // add to it, while the 150 set afterwards is left as it is.
    resources.LoadBalances(0);
    resources.ApplyStartingSoft();
    EXPECT_EQ(resources.Soft, Resources::StartingSoft);
    resources.SetSoft(150);
    resources.ApplyStartingSoft();
    EXPECT_EQ(resources.Soft, 150u);
}

TEST_F(ResourcesTest, UnreadableCurrencyDocumentLoadsAsZero) {
    // Two kinds of bad content: text that does not parse, and a valid document whose negative
    // amount cannot be an unsigned balance. The balances are set to 9 first, so a zero afterwards
    // proves that loading wrote it.
    world.folder.Write("hard", "{ not json");
    world.folder.Write("world_0_soft", R"({"version": 1, "soft": -5})");
    resources.SetSoft(9);
    resources.SetHard(9);
    resources.LoadBalances(0);
    EXPECT_EQ(resources.Soft, 0u);
    EXPECT_EQ(resources.Hard, 0u);
}

}  // namespace
}  // namespace ok
