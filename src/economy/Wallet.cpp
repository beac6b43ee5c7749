/*
 * Settles purchases against both the shown counter and the real balance, leaving the deduction to
 * CoinsManager.
 */
#include "economy/Wallet.h"

#include <algorithm>

#include "economy/CoinsManager.h"
#include "economy/Resources.h"

namespace ok {

uint64_t Wallet::Spendable(Currency currency) {
    const CoinsManager& coins = CoinsManager::Get();
    const Resources& balances = Resources::Get();
    // The smaller one wins: 100 shown with a balance of 40 allows 40.
    return currency == Currency::Soft ? std::min(coins.SoftCoins(), balances.Soft)
                                      : std::min(coins.HardCoins(), balances.Hard);
}

bool Wallet::Pay(Currency currency, uint64_t price) {
    // Checked first, so a refused payment changes nothing.
    if (!CanPay(currency, price)) return false;
    CoinsManager& coins = CoinsManager::Get();
    if (currency == Currency::Soft) coins.SubSoftCoins(price);
    else coins.SubHardCoins(price);
    return true;
}

}  // namespace ok
