// Version 89 made card upgrades free. What the player had paid in rainbow cookies for the levels of
// their cards comes back, and the battle announces it (the "RefundedHardCurrency" preference).
//
// The refund must be paid once. The step is recorded as done before the money is written: a start
// cut short between the two loses the refund rather than paying it twice at the next start.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

#include "cards/CardType.h"
#include "cards/CardsData.h"
#include "cards/CardsManager.h"
#include "core/SaturatingMath.h"
#include "migrations/Updaters.h"
#include "platform/Preferences.h"

namespace ok {
namespace {

constexpr std::string_view kRefundedKey = "RefundedHardCurrency";

// What upgrading one card from level 1 to its level had cost.
std::uint64_t PaidFor(const CardData& card) {
    std::uint64_t paid = 0;
    for (int32_t level = 1; level < card.level; ++level) paid += CardProps::CardUpgradeCostLegacy(level);
    return paid;
}

class UpdateTo89 final : public VersionStep<89> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        if (!ValidateVersion(CardsManager::DataFilename, CardsData::Version)) return false;
        // A device without cards paid for no upgrade: nothing to refund is no failure.
        const std::optional<CardsData> cards = Storage().Load<CardsData>(CardsManager::DataFilename);
        if (!cards) return true;
        const std::uint64_t total = Refund(*cards);
        if (total == 0) return true;

        if (!SaveProgress() || !Data().SaveHard(SaturatingAdd(Data().LoadHard(), total))) return false;
        Preferences& prefs = Preferences::Get();
        prefs.SetInt(kRefundedKey, static_cast<int>(total));
        prefs.Save();
        return true;
    }

private:
    // Each card counts once, as the collection loads it: the same card stored twice or a card
    // the game does not know pays nothing more. At most what the preference can announce.
    static std::uint64_t Refund(const CardsData& cards) {
        std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
        std::uint64_t total = 0;
        for (const CardData& card : cards.cards) {
            if (!CardType::FromRaw(card.cardCategory, card.itemType, card.itemPropertyType)) continue;
            if (!seen.emplace(card.cardCategory, card.itemType, card.itemPropertyType).second) continue;
            total += PaidFor(card);
        }
        return std::min<std::uint64_t>(total, std::numeric_limits<int>::max());
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo89(PersistentDataManager& data) { return std::make_unique<UpdateTo89>(data); }

}  // namespace ok
