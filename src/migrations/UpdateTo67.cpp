// From version 67 the player chooses a card's level; before, a card had the level its copies
// allowed, so every stored card gets that level.
#include "cards/CardsData.h"
#include "cards/CardsManager.h"
#include "migrations/Updaters.h"

namespace ok {
namespace {

class UpdateTo67 final : public VersionStep<67> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        if (!ValidateVersion(CardsManager::DataFilename, CardsData::Version)) return false;
        std::optional<CardsData> cards = Storage().Load<CardsData>(CardsManager::DataFilename);
        if (!cards) return true;
        for (CardData& card : cards->cards) card.level = CardProps::GetMaxAvailableLevel(card.count);
        Storage().Save(CardsManager::DataFilename, *cards);
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo67(PersistentDataManager& data) { return std::make_unique<UpdateTo67>(data); }

}  // namespace ok
