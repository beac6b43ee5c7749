#pragma once
// One card as the player sees it, wherever it shows (the chest, its summary, the cards panel):
// a face coloured by category (gold once its item is maxed), the card's title and what it
// belongs to, its level, its progress towards the next level with the upgrade arrow, and the
// copies label. Children by name: "Face", "Title", "Item", "Level", "Progress" (with "Fill"
// and "ProgressText"), "Arrow", "Multiplier"; a view missing one simply skips it.
#include <string>
#include <string_view>

#include "cards/CardType.h"
#include "engine/Math.h"

namespace ok {

class GameObject;

class CardFace {
public:
    // A view under parent; small views (summary cells) carry no progress bar.
    static GameObject& Build(GameObject& parent, std::string name, Vec2 position, Vec2 size, bool small);

    // Lays the view's parts out for its size; a compact one (the panel's slots, where the row
    // names the item) shows only the title and the level.
    static void Arrange(GameObject& view, Vec2 size, bool compact);

    struct Look {
        int copies = 1;             // in this chest; "x{0}" above 1
        bool showProgress = true;   // hidden for currency cards whatever this says
        bool gold = false;          // the maxed look
    };
    static void Fill(GameObject& view, const CardType& card, const Look& look);
    // A slot of a card the player has not found yet.
    static void FillCovered(GameObject& view, const CardType& card);

    // A child object with a rectangle, the piece every card widget is made of.
    static GameObject& Node(GameObject& parent, std::string name, Vec2 position, Vec2 size);

    // What the card belongs to: the tower's or enemy's name, the world, the currency.
    [[nodiscard]] static std::string ItemName(const CardType& card);
    // A currency card's title is what one copy pays; others have their own title.
    [[nodiscard]] static std::string FaceTitle(const CardType& card);
    [[nodiscard]] static Color FaceColor(const CardType& card, bool gold);
    // "{0}/{1}", or "MAX" when both are 0.
    [[nodiscard]] static std::string ProgressText(int current, int max);
};

}  // namespace ok
