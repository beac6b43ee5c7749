#pragma once
// What the chest and card actions act on: the chest opening and the cards panel as they are now.
#include <optional>

#include "cards/CardType.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/cards/CardsPanel.h"
#include "ui/cards/ChestOpening.h"

namespace ok {

// The chest opening while it shows; null otherwise.
inline ChestOpening* ShownChestOpening() {
    auto* opening = dynamic_cast<ChestOpening*>(UIManager::Get().GetChestOpening());
    return opening != nullptr && opening->IsOpen() ? opening : nullptr;
}

// The cards panel while it is open; null otherwise.
inline CardsPanel* OpenCardsPanel() {
    auto* panel = dynamic_cast<CardsPanel*>(UIManager::Get().GetCardsPanel());
    return panel != nullptr && panel->IsOpen() ? panel : nullptr;
}

}  // namespace ok
