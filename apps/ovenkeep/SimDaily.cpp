/*
 * Works through the daily loops in enum order and books what each one brought in. The pay is
 * measured from outside, as the difference between the player's holdings before and after a loop,
 * so the loops need not report it. A tally stamped with the session number is skipped for the rest
 * of that session; a loop that is not ready gets no stamp and ends the turn.
 */
#include "SimDaily.h"

#include <algorithm>

#include "SimCards.h"
#include "SimChallenges.h"
#include "SimHands.h"
#include "SimLoginStreak.h"
#include "battle/Battle.h"
#include "cards/CardsManager.h"
#include "economy/Resources.h"
#include "meta/WorldManager.h"

namespace ok::app {
namespace {

// Indexed by SimDaily::Loop, so the order must match that enum.
constexpr const char* kLoopNames[] = {"login_streak", "challenges", "shop"};

// What the player holds that a daily loop can pay: compared before and after a loop's turn.
struct Holdings {
    std::uint64_t rainbowCookies = 0;
    std::int64_t cupcakes = 0;
    int chests = 0;
    int cards = 0;
};

// The chest count runs for the whole process, so only the difference between two of these
// snapshots has a meaning.
Holdings HoldingsOf(const Battle& battle) {
    Holdings h{Resources::Get().Hard, AllCupcakes(battle), SimCards::ChestsOpened(), 0};
    for (const CardData& card : CardsManager::Get().Cards()) h.cards += card.count;
    return h;
}

}  // namespace

std::int64_t AllCupcakes(const Battle& battle) {
    const WorldManager* worlds = battle.GetWorldManager();
    std::int64_t sum = 0;
    for (int w = 0; worlds != nullptr && w < kWorldCount; ++w) sum += std::max(0, worlds->GetCupcakesCount(w));
    return sum;
}

int SimDaily::Collect(Loop loop, Battle& battle, SimHands& hands) {
    switch (loop) {
    case LoginStreak:
        return SimLoginStreak::Collect(battle, hands);
    case Challenges:
        return SimChallenges::Collect(hands).value_or(-1);
    case Shop: {
        const int before = shop_.Claims();
        // The shop only says whether it was ready, so its claims are the growth of its running
        // total.
        return shop_.Collect(battle, hands) ? shop_.Claims() - before : -1;
    }
    case LoopCount:
        break;
    }
    return -1;
}

// Stamps start at 0 and sessions at 1, so every loop is due in the first session.
bool SimDaily::Due(int session) const {
    return std::any_of(tallies_.begin(), tallies_.end(), [session](const Tally& t) { return t.session != session; });
}

bool SimDaily::Turn(Battle& battle, SimHands& hands, int session) {
    bool acted = false;
    for (int i = 0; i < LoopCount; ++i) {
        Tally& tally = tallies_[static_cast<std::size_t>(i)];
        if (tally.session == session) continue;
        const Holdings before = HoldingsOf(battle);
        const int claims = Collect(static_cast<Loop>(i), battle, hands);
        // A goal's chest waits over the battle: it is this loop's pay.
        if (SimCards::ChestShowing()) SimCards::OpenChests(hands);
        const Holdings after = HoldingsOf(battle);
        // These are unsigned, so a fall from 8 to 5 would wrap to a huge number; it is left out
        // instead.
        if (after.rainbowCookies > before.rainbowCookies) tally.rainbowCookies += after.rainbowCookies - before.rainbowCookies;
        tally.cupcakes += std::max<std::int64_t>(0, after.cupcakes - before.cupcakes);
        tally.chests += after.chests - before.chests;
        tally.cards += std::max(0, after.cards - before.cards);
        // The pay is booked before this test, so whatever came in during an unready try is kept,
        // while the claims and the session wait for a later turn.
        if (claims < 0) return acted;
        tally.session = session;
        ++tally.sessions;
        tally.claims += claims;
        acted = true;
    }
    return acted;
}

nlohmann::json SimDaily::Summary(const nlohmann::json& drones) const {
    nlohmann::json out = nlohmann::json::object();
    std::uint64_t rainbowCookies = 0;
    std::int64_t cupcakes = 0;
    for (int i = 0; i < LoopCount; ++i) {
        const Tally& t = tallies_[static_cast<std::size_t>(i)];
        out[kLoopNames[i]] = {{"sessions", t.sessions}, {"claims", t.claims},   {"rainbow_cookies", t.rainbowCookies},
                              {"cupcakes", t.cupcakes}, {"chests", t.chests}, {"cards", t.cards}};
        rainbowCookies += t.rainbowCookies;
        cupcakes += t.cupcakes;
    }
    // Merges the shop's own fields into the entry the loop above made, so it has to come after it.
    out["shop"].update(shop_.Summary());
    out["drone"] = drones;
    out["rainbow_cookies"] = rainbowCookies;
    out["cupcakes"] = cupcakes;
    return out;
}

}  // namespace ok::app
