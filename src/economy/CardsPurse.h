#pragma once
// The cards' purse: rainbow cookies through the coins' counters, cupcakes to the world being
// played (the battle's world manager).
#include "cards/ICardsPurse.h"

namespace ok {

class CardsPurse final : public ICardsPurse {
public:
    static CardsPurse& Shared();

    void AddRainbowCookies(uint64_t amount) override;
    void PayRainbowCookies(uint64_t amount) override;
    bool AddCupcakes(int32_t amount) override;
};

}  // namespace ok
