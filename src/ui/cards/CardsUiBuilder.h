#pragma once
// The chest opening's and the cards panel's widgets, made from code like the other panels, and
// the animations their views play.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/CardType.h"

namespace ok {

class GameObject;

class CardsUiBuilder {
public:
    static constexpr std::array<std::string_view, 3> ChestNames{"ChestSmall", "ChestMedium", "ChestLarge"};
    // Animation events at the end of the clips that the chest opening waits for.
    static constexpr std::string_view AppearedEvent = "Appeared";
    static constexpr std::string_view OpenedEvent = "Opened";
    static constexpr std::string_view CardShownEvent = "CardPopup";
    static constexpr std::string_view CardExitedEvent = "CardExit";
    // Summary cells: every distinct card of a large chest fits.
    static constexpr int kSummaryCells = 30;
    // Card slots of the cards panel: the most any tab shows at once.
    static constexpr int kPanelRows = 17;
    static constexpr int kPanelSlots = 51;

    static void BuildChestOpening(GameObject& panel);
    static void BuildCardsPanel(GameObject& panel);
    // One small card per distinct card with its copies.
    static void FillSummary(GameObject& grid, const std::vector<std::pair<CardType, int>>& cards);
};

}  // namespace ok
