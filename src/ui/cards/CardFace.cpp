/*
 * Builds and fills the view of one card: a coloured face, a title, an item name, a level, a copies
 * multiplier and, on full-size cards, a progress bar and an upgrade arrow. Build creates the named
 * children once, and Arrange sizes them from the card's width and height. Fill and FillCovered
 * then write a card's data into the same children, so one view can be reused for other cards. All
 * of them find the children by name, which ties the names in Build to those used elsewhere.
 */
#include "ui/cards/CardFace.h"

#include <algorithm>

#include "cards/CardProps.h"
#include "cards/CardTexts.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/WorldManager.h"

namespace ok {
namespace {

constexpr Color kInk{0.24f, 0.14f, 0.07f, 1.0f};
// Used both for a gold card's face and for a progress bar that is ready for an upgrade.
constexpr Color kGold{0.98f, 0.80f, 0.25f, 1.0f};
constexpr Color kCovered{0.55f, 0.50f, 0.47f, 1.0f};

GameObject& Child(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    return CardFace::Node(parent, std::move(name), position, size);
}

void AddText(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, Color color = kInk) {
    auto& text = Child(parent, std::move(name), position, size).AddComponent<Text>();
    text.size = textSize;
    text.color = color;
}

// A missing child is skipped silently, which lets small cards, built without a bar or arrow, go
// through the same code as full ones.
void SetText(GameObject& view, std::string_view name, std::string value) {
    if (GameObject* child = view.Find(name)) {
        if (auto* text = child->GetComponent<Text>()) text->value = std::move(value);
    }
}

void SetShown(GameObject& view, std::string_view name, bool shown) {
    if (GameObject* child = view.Find(name)) child->SetActive(shown);
}

}  // namespace

GameObject& CardFace::Node(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& o = parent.CreateChild(std::move(name));
    auto& rect = o.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    return o;
}

// The positions, sizes and text size 20 given to the children here are placeholders; the Arrange
// call at the end replaces them. A small card gets no Progress or Arrow branch at all, rather than
// hidden ones.
GameObject& CardFace::Build(GameObject& parent, std::string name, Vec2 position, Vec2 size, bool small) {
    GameObject& view = Child(parent, std::move(name), position, size);
    auto& face = Child(view, "Face", {0, 0}, size).AddComponent<Image>();
    face.spriteId = "ui/Panel";
    face.raycastTarget = false;
    for (const char* text : {"Title", "Item", "Level"}) AddText(view, text, {0, 0}, size, 20);
    AddText(view, "Multiplier", {0, 0}, size, 20, Color(0.85f, 0.2f, 0.25f, 1));
    if (!small) {
        GameObject& progress = Child(view, "Progress", {0, 0}, size);
        auto& back = progress.AddComponent<Image>();
        back.spriteId = "ui/Bar";
        back.color = Color(0.35f, 0.25f, 0.2f, 1);
        auto& fill = Child(progress, "Fill", {0, 0}, size).AddComponent<Image>();
        fill.spriteId = "ui/Fill";
        fill.color = Color(0.45f, 0.78f, 0.35f, 1);
        AddText(progress, "ProgressText", {0, 0}, size, 20, Color::White());
        GameObject& arrowObject = Child(view, "Arrow", {0, 0}, size);
        auto& arrow = arrowObject.AddComponent<Image>();
        arrow.spriteId = "ui/Circle";
        arrow.color = Color(0.3f, 0.8f, 0.3f, 1);
        AddText(arrowObject, "ArrowText", {0, 0}, size, 20, Color::White());
        // Written once here; Fill only shows or hides the arrow around it.
        SetText(view, "ArrowText", "^");
    }
    Arrange(view, size, false);
    return view;
}

// Works on a view that already exists, so a card can be resized without a rebuild. Most measures
// are fractions of the width or height, less a fixed margin in places. Children the view lacks are
// passed over.
void CardFace::Arrange(GameObject& view, Vec2 size, bool compact) {
    const float w = size.x;
    const float h = size.y;
    auto place = [&view](std::string_view name, Vec2 position, Vec2 rectSize, float textSize) {
        GameObject* child = view.Find(name);
        if (child == nullptr) return;
        if (auto* rect = child->GetComponent<RectTransform>()) {
            rect->position = position;
            rect->size = rectSize;
        }
        // Nodes without a Text ignore the text size, so their calls below pass 0.
        if (auto* text = child->GetComponent<Text>()) text->size = textSize;
    };
    if (auto* rect = view.GetComponent<RectTransform>()) rect->size = size;
    place("Face", {0, 0}, size, 0);
    // A narrow card shrinks its texts with its width, so the longest title still fits.
    const float unit = std::min(h, w * 1.4f);
    // For a card 200 wide and 300 high, unit is min(300, 280) = 280, and a full title gets size
    // 280 * 0.115 = 32.2. At 300 by 300 the height decides and the title gets 34.5. The compact
    // form gives up the item name, so title and level can take more of the height.
    if (compact) {
        place("Title", {0, h * 0.16f}, {w - 6, h * 0.42f}, unit * 0.26f);
        place("Level", {0, -h * 0.24f}, {w - 6, h * 0.36f}, unit * 0.22f);
        if (GameObject* item = view.Find("Item")) item->SetActive(false);
    } else {
        place("Title", {0, h * 0.30f}, {w - 10, h * 0.16f}, unit * 0.115f);
        place("Item", {0, h * 0.15f}, {w - 10, h * 0.11f}, unit * 0.075f);
        place("Level", {0, -h * 0.04f}, {w - 10, h * 0.13f}, unit * 0.10f);
    }
    place("Multiplier", {w * 0.30f, h * 0.42f}, {w * 0.4f, h * 0.14f}, unit * 0.12f);
    place("Progress", {0, -h * 0.25f}, {w - 40, h * 0.10f}, 0);
    // Smaller than the bar behind it by 4 in width and 2% of the card's height, which leaves a
    // thin rim visible around the fill.
    place("Fill", {0, 0}, {w - 44, h * 0.08f}, 0);
    place("ProgressText", {0, 0}, {w - 40, h * 0.10f}, unit * 0.07f);
    // Both sides come from the height, so the arrow stays square on a card of any width.
    place("Arrow", {w * 0.36f, -h * 0.25f}, {h * 0.12f, h * 0.12f}, 0);
    place("ArrowText", {0, 0}, {h * 0.12f, h * 0.12f}, unit * 0.09f);
}

// Looks the name up by the card's raw item number in the list for its category. A tower or enemy
// falls back to a general word when the config is not loaded or the number lies past the end of
// the list.
std::string CardFace::ItemName(const CardType& card) {
    const GameConfig::Root* root = GameConfigManager::GameConfig();
    // Clamped before the unsigned cast, so a negative number reads entry 0 instead of wrapping to
    // a huge index.
    const auto item = static_cast<std::size_t>(std::max(0, card.RawItemType()));
    switch (card.Category()) {
        case CardCategory::Tower:
            if (root != nullptr && item < root->balance.towers.size()) return root->balance.towers[item].name;
            return "Tower";
        case CardCategory::Enemy:
            if (root != nullptr && item < root->balance.enemies.size()) return root->balance.enemies[item].name;
            return "Enemy";
        case CardCategory::World:
            return item < WorldManager::WorldNames.size() ? WorldManager::WorldNames[item] : "World";
        case CardCategory::Currency:
            switch (static_cast<CurrencyType>(card.RawItemType())) {
                case CurrencyType::HardCurrency: return "Rainbow Cookies";
                case CurrencyType::Cupcakes: return "Cupcakes";
                case CurrencyType::Puzzle: {
                    // For puzzle pieces the item number says only that it is a puzzle; the tower
                    // they belong to is in the property number.
                    const auto tower = static_cast<std::size_t>(std::max(0, card.RawPropertyType()));
                    std::string name = root != nullptr && tower < root->balance.towers.size() ? root->balance.towers[tower].name : "Tower";
                    return name + " piece";
                }
            }
    }
    // Reached when the category or currency number matches no case; the card then shows no item
    // name.
    return {};
}

// A currency card shows the amount one card is worth in place of a title; the other categories
// take theirs from CardTexts.
std::string CardFace::FaceTitle(const CardType& card) {
    if (card.Category() != CardCategory::Currency) return std::string(CardTexts::GetTitle(card));
    switch (static_cast<CurrencyType>(card.RawItemType())) {
        case CurrencyType::HardCurrency: return std::to_string(CardProps::HardCurrencyPerCard);
        case CurrencyType::Cupcakes: return std::to_string(CardProps::CupcakesPerCard);
        case CurrencyType::Puzzle: return std::to_string(CardProps::PuzzlePiecesPerCard);
    }
    return {};
}

Color CardFace::FaceColor(const CardType& card, bool gold) {
    // Gold wins over the category colour, so a gold tower and a gold enemy have the same face.
    if (gold) return kGold;
    switch (card.Category()) {
        case CardCategory::Tower: return Color(0.55f, 0.78f, 0.95f, 1);
        case CardCategory::Enemy: return Color(0.95f, 0.62f, 0.55f, 1);
        case CardCategory::World: return Color(0.70f, 0.88f, 0.60f, 1);
        case CardCategory::Currency: return Color(0.98f, 0.90f, 0.70f, 1);
    }
    return Color::White();
}

std::string CardFace::ProgressText(int current, int max) {
    // Both numbers must be 0 to mean that no further level exists: 0 of 5 still reads "0/5", and 3
    // of 10 reads "3/10".
    if (current == 0 && max == 0) return "MAX";
    return std::to_string(current) + "/" + std::to_string(max);
}

// Count and level come from CardsManager at the time of the call, so a view must be filled again
// after an upgrade to show it. The look adds what the card itself does not know: forced gold, the
// number of copies and whether progress is wanted.
void CardFace::Fill(GameObject& view, const CardType& card, const Look& look) {
    const CardsManager& cards = CardsManager::Get();
    const int count = cards.GetCardCount(card);
    const int level = cards.GetCardLevel(card);
    const bool currency = card.Category() == CardCategory::Currency;
    // The caller can ask for gold, and a card at the top level is gold anyway. Currency cards have
    // no level to show, so only the caller can make them gold.
    const bool gold = look.gold || (!currency && level >= CardProps::MaxLevel);
    if (GameObject* face = view.Find("Face")) {
        if (auto* image = face->GetComponent<Image>()) image->color = FaceColor(card, gold);
    }
    SetText(view, "Title", FaceTitle(card));
    SetText(view, "Item", ItemName(card));
    SetText(view, "Level", currency ? std::string() : "Level " + std::to_string(level));
    SetText(view, "Multiplier", look.copies > 1 ? "x" + std::to_string(look.copies) : std::string());
    // One copy shows no multiplier; three show "x3".
    SetShown(view, "Multiplier", look.copies > 1);
    const bool progress = look.showProgress && !currency;
    SetShown(view, "Progress", progress);
    // The arrow means the cards already owned allow a higher level than the current one.
    SetShown(view, "Arrow", progress && level < CardProps::GetMaxAvailableLevel(count));
    // The hidden bar keeps its old text and fill, which the next call that shows it overwrites.
    if (!progress) return;
    int current = 0;
    int goal = 0;
    CardProps::GetProgress(count, level, current, goal);
    SetText(view, "ProgressText", ProgressText(current, goal));
    if (GameObject* fill = view.Find("Fill")) {
        if (auto* image = fill->GetComponent<Image>()) {
            // A goal of 0 would divide by zero and is drawn as a full bar, in line with the "MAX"
            // text. Otherwise 3 of 10 fills 0.3, and 12 of 10 is held at 1.
            image->fillAmount = goal == 0 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(goal), 0.0f, 1.0f);
            // The glow: a full bar that an upgrade can empty.
            const bool glow = goal > 0 && current >= goal && level < CardProps::GetMaxAvailableLevel(count);
            // The plain green is set again each time, so a reused bar does not stay gold from an
            // earlier card.
            image->color = glow ? kGold : Color(0.45f, 0.78f, 0.35f, 1);
        }
    }
}

// Shows a card face down: the item name stays readable, while title, level, copies and progress
// are withheld. A later Fill sets everything changed here again, so the same view can be turned
// over.
void CardFace::FillCovered(GameObject& view, const CardType& card) {
    if (GameObject* face = view.Find("Face")) {
        if (auto* image = face->GetComponent<Image>()) image->color = kCovered;
    }
    SetText(view, "Title", "?");
    SetText(view, "Item", ItemName(card));
    SetText(view, "Level", "");
    SetShown(view, "Multiplier", false);
    SetShown(view, "Progress", false);
    SetShown(view, "Arrow", false);
}

}  // namespace ok
