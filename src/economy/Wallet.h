#pragma once
// The one rule every purchase follows: a price is paid from what the counters on screen show
// (cookies still flying in cannot be spent yet), never from more than the balance itself (the
// counter rolls down only at the next frame after a purchase and must not pay for a second one).
// Paying goes through CoinsManager, so the counters and the saved rainbow cookies follow.
#include <cstdint>

namespace ok {

enum class Currency { Soft, Hard };

class Wallet {
public:
    // What a purchase may spend now.
    [[nodiscard]] static uint64_t Spendable(Currency currency);
    [[nodiscard]] static bool CanPay(Currency currency, uint64_t price) { return Spendable(currency) >= price; }
    // Takes the price when it can be paid; false (and nothing taken) otherwise.
    static bool Pay(Currency currency, uint64_t price);
};

}  // namespace ok
