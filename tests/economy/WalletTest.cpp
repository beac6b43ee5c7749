// What a purchase may spend: the shown counter, never more than the balance; paying moves both.
#include <gtest/gtest.h>

#include "economy/Wallet.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

class WalletTest : public testing::Test {
protected:
    test::EconomyWorld world;
    CoinsManager& coins = CoinsManager::Get();
};

TEST_F(WalletTest, APriceIsPaidFromTheShownCounterNeverBeyondTheBalance) {
    const struct {
        uint64_t balance, shown, price;
        bool payable;
    } cases[] = {
        {150, 0, 100, false},   // cookies still flying in cannot be spent yet
        {0, 150, 100, false},   // a counter that has not rolled down after a purchase pays nothing
        {150, 150, 150, true},  // exactly enough
        {150, 149, 150, false},
        {0, 0, 0, true},        // a free upgrade needs no money
    };
    for (const auto& c : cases) {
        for (const Currency currency : {Currency::Soft, Currency::Hard}) {
            Resources::Get().SetSoft(c.shown);
            Resources::Get().SetHard(c.shown);
            CoinsManager::Reset();
            coins.Init();
            Resources::Get().SetSoft(c.balance);
            Resources::Get().SetHard(c.balance);
            EXPECT_EQ(Wallet::CanPay(currency, c.price), c.payable) << c.balance << " " << c.shown << " " << c.price;
            EXPECT_EQ(Wallet::Pay(currency, c.price), c.payable);
            const uint64_t left = currency == Currency::Soft ? Resources::Get().Soft : Resources::Get().Hard;
            EXPECT_EQ(left, c.payable ? c.balance - c.price : c.balance);
        }
    }
}

TEST_F(WalletTest, PayingTakesTheBalanceAndTheCounterFollowsAtTheNextFrame) {
    Resources::Get().SetSoft(300);
    coins.Init();
    ASSERT_TRUE(Wallet::Pay(Currency::Soft, 200));
    EXPECT_EQ(Resources::Get().Soft, 100u);
    // The same frame cannot pay twice from the counter that still shows 300.
    EXPECT_FALSE(Wallet::CanPay(Currency::Soft, 200));
    coins.Update(1.0f / 60.0f);
    EXPECT_EQ(coins.SoftCoins(), 100u);
}

}  // namespace
}  // namespace ok
