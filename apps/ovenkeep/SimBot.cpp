/*
 * Three players that turn the state of a battle into purchases made through SimHands. The two that
 * spend first unlock kinds, then loop: each pass reads the wallet, the free spot and the prices
 * afresh, settles on one purchase and makes it, until nothing is affordable or the hands report a
 * failure. What they unlock joins the buyable kinds of the same call, so unlocking has to come
 * first. The third player makes one purchase per battle and stops.
 */
#include "SimBot.h"

#include "SimHands.h"
#include "SimKindValues.h"

#include <limits>
#include <vector>

#include "battle/Battle.h"
#include "config/Types.h"
#include "economy/Wallet.h"
#include "towers/Tower.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersController.h"

namespace ok::app {
namespace {

// Collects in enum order, which settles ties: the callers compare strictly, so the earlier of two
// equal kinds wins. The price is not looked at here, so a caller must still hold it against the
// wallet.
std::vector<TowerType> BuyableKinds(const Battle& b) {
    std::vector<TowerType> kinds;
    for (int i = 0; i < kTowerTypeCount; ++i) {
        const auto kind = static_cast<TowerType>(i);
        if (TowerKindOf(kind).Retired()) continue;
        if (!b.GetTowerUnlocksManager()->IsTowerBuyable(kind)) continue;
        if (b.GetTowersController()->GetNumTowersPlaced(kind) >= TowerProps::MaxNumber(kind)) continue;
        kinds.push_back(kind);
    }
    return kinds;
}

// Takes the first match in the manager's order and gives null when every spot is locked or taken,
// so callers test the result before they tap.
TowerSpot* FreeSpot(const Battle& b) {
    for (TowerSpot* spot : b.GetTowerSpotManager()->GetTowerSpots()) {
        if (!spot->Locked && spot->IsAvailable()) return spot;
    }
    return nullptr;
}

// Unlocks the kinds the player can: free with the puzzle pieces that rewards bring, and, when
// allowed, with rainbow cookies the kind with the most damage per cookie among those affordable.
int UnlockWhatPays(Battle& b, SimHands& hands, bool rainbowCookiesAllowed) {
    const TowerUnlocksManager* unlocks = b.GetTowerUnlocksManager();
    // Unlocking goes through the buy panel, which SimHands opens by tapping an empty spot; without
    // one nothing can be unlocked. An unlock places no tower, so the same spot serves for all of
    // them.
    TowerSpot* spot = FreeSpot(b);
    if (unlocks == nullptr || spot == nullptr) return 0;
    int unlocked = 0;
    TowerType bestPaid = TowerType::CookieJar;
    double bestValue = 0.0;
    for (int i = 0; i < kTowerTypeCount; ++i) {
        const auto kind = static_cast<TowerType>(i);
        if (TowerKindOf(kind).Retired() || unlocks->IsTowerBuyable(kind)) continue;
        if (unlocks->CanUnlockWithPieces(kind)) {
            unlocked += hands.Unlock(*spot, kind, false) ? 1 : 0;
            // A kind its pieces can pay for stays out of the contest below, even when the press
            // failed, so no rainbow cookies go on it in this call.
            continue;
        }
        const double price = static_cast<double>(TowerProps::Price(kind));
        if (rainbowCookiesAllowed && unlocks->CanUnlockWithHardCurrency(kind) && price > 0) {
            // Level 1 damage times the targets per hit, over the tower's price: 10 damage on 3
            // targets at a price of 60 gives 0.5 and beats 20 damage on 1 target at 50, which
            // gives 0.4.
            const double value = SimKindValues::TargetsPerHit(kind) * TowerProps::DPS(kind, 1) / price;
            if (value > bestValue) {
                bestValue = value;
                bestPaid = kind;
            }
        }
    }
    // At most one paid unlock per call. A value still at zero means no candidate was found, and
    // the kind bestPaid starts with is then not used.
    if (bestValue > 0.0) unlocked += hands.Unlock(*spot, bestPaid, true) ? 1 : 0;
    return unlocked;
}

// Buys the cheapest kind on the first free spot, else the cheapest upgrade; unlocks only what
// its puzzle pieces pay for.
class CheapestBot final : public SimBot {
public:
    int Act(Battle& b, SimHands& hands) override {
        int bought = UnlockWhatPays(b, hands, false);
        // Each pass buys one thing or leaves the loop, so this caps a call at 50 purchases,
        // unlocks not counted.
        for (int guard = 0; guard < 50; ++guard) {
            const uint64_t soft = Wallet::Spendable(Currency::Soft);
            TowerSpot* spot = FreeSpot(b);
            TowerType best = TowerType::CookieJar;
            // Starting at the largest value makes an empty list of kinds look too dear, so the
            // pass goes on to the upgrades.
            uint64_t bestPrice = std::numeric_limits<uint64_t>::max();
            for (TowerType kind : BuyableKinds(b)) {
                if (TowerProps::Price(kind) < bestPrice) {
                    bestPrice = TowerProps::Price(kind);
                    best = kind;
                }
            }
            // A new tower goes before an upgrade even when the upgrade is cheaper. With 100 in the
            // wallet, a kind at 80 and an upgrade at 20, the kind is bought first; the 20 left can
            // pay for the upgrade on the next pass.
            if (spot != nullptr && bestPrice <= soft) {
                if (!hands.Buy(*spot, best)) break;
                ++bought;
                continue;
            }
            Tower* cheapest = nullptr;
            uint64_t cost = std::numeric_limits<uint64_t>::max();
            for (const auto& t : b.GetTowersController()->Towers()) {
                const uint64_t c = b.GetTowersController()->GetTowerUpgradeCost(*t);
                if (c < cost) {
                    cost = c;
                    cheapest = t.get();
                }
            }
            if (cheapest == nullptr || cost > soft) break;
            TowerSpot* at = b.GetTowerSpotManager()->FindTowerSpotByTower(cheapest);
            if (at == nullptr || !hands.Upgrade(*at)) break;
            ++bought;
        }
        return bought;
    }
};

// Spends everything on the most damage per second per cookie, buying or upgrading, and its
// rainbow cookies on unlocking the kind that gives the most damage per cookie. A kind's damage
// is what it dealt to the last waves (SimKindValues), so splash and area kinds count for the
// crowds they hit.
class GreedyBot final : public SimBot {
public:
    bool PaysToRetry() const override { return true; }

    int Act(Battle& b, SimHands& hands) override {
        values_.Sample(b);
        // Scales a kind's listed damage at a level by the efficiency sampled above, so buying and
        // upgrading are weighed in the same unit.
        const auto worth = [this](TowerType kind, int level) { return values_.Efficiency(kind) * TowerProps::DPS(kind, level); };
        int bought = UnlockWhatPays(b, hands, true);
        for (int guard = 0; guard < 50; ++guard) {
            const double soft = static_cast<double>(Wallet::Spendable(Currency::Soft));
            double bestValue = 0.0;
            TowerType buyKind = TowerType::CookieJar;
            Tower* upgrade = nullptr;
            TowerSpot* spot = FreeSpot(b);
            if (spot != nullptr) {
                for (TowerType kind : BuyableKinds(b)) {
                    const double price = static_cast<double>(TowerProps::Price(kind));
                    if (price > soft || price <= 0) continue;
                    const double value = worth(kind, 1) / price;
                    if (value > bestValue) {
                        bestValue = value;
                        buyKind = kind;
                    }
                }
            }
            // The best purchase sets the bar that an upgrade must pass strictly. A kind worth 30
            // at a price of 60 sets 0.5; an upgrade adding 12 for 20 gives 0.6 and wins, while one
            // adding 12 for 24 only ties and the tower is bought.
            bool buy = bestValue > 0.0;
            for (const auto& t : b.GetTowersController()->Towers()) {
                const double cost = static_cast<double>(b.GetTowersController()->GetTowerUpgradeCost(*t));
                if (cost > soft || cost <= 0) continue;
                // Only the damage the next level adds counts, since the tower's present damage is
                // already paid for.
                const double gain = worth(t->TowerType, t->Level + 1) - worth(t->TowerType, t->Level);
                if (gain / cost > bestValue) {
                    bestValue = gain / cost;
                    upgrade = t.get();
                    buy = false;
                }
            }
            if (buy) {
                // The value rises above zero before the upgrades only inside the test for a spot,
                // so spot is not null here.
                if (!hands.Buy(*spot, buyKind)) break;
            } else if (upgrade != nullptr) {
                TowerSpot* at = b.GetTowerSpotManager()->FindTowerSpotByTower(upgrade);
                if (at == nullptr || !hands.Upgrade(*at)) break;
            } else {
                break;
            }
            ++bought;
        }
        return bought;
    }

private:
    // Held by the bot, not by the call, so the samples carry over from one Act to the next.
    SimKindValues values_;
};

// One cookie jar, then hands off.
class IdleBot final : public SimBot {
public:
    // One jar in every battle it plays (a world travelled to starts without one).
    int Act(Battle& b, SimHands& hands) override {
        // Towers of any kind count here. A failed buy returns 0 and leaves the count at zero, so
        // the next call tries again.
        if (b.GetTowersController()->GetNumTowersPlaced() > 0) return 0;
        TowerSpot* spot = FreeSpot(b);
        if (spot == nullptr || !hands.Buy(*spot, TowerType::CookieJar)) return 0;
        return 1;
    }
};

}  // namespace

// Each call makes a new bot, owned by the caller. A name added here belongs in kStrategies too.
std::unique_ptr<SimBot> SimBot::Make(std::string_view strategy) {
    if (strategy == "cheapest") return std::make_unique<CheapestBot>();
    if (strategy == "greedy") return std::make_unique<GreedyBot>();
    if (strategy == "idle") return std::make_unique<IdleBot>();
    return nullptr;
}

}  // namespace ok::app
