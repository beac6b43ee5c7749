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

GameObject& CardFace::Build(GameObject& parent, std::string name, Vec2 position, Vec2 size, bool small) {
    GameObject& view = Child(parent, std::move(name), position, size);
    auto& face = Child(view, "Face", {0, 0}, size).AddComponent<Image>();
    face.spriteId = "ui/Panel";
    face.raycastTarget = false;
    const float s = size.y / 300.0f;
    AddText(view, "Title", {0, 95 * s}, {size.x - 10, 60 * s}, 34 * s);
    AddText(view, "Item", {0, 40 * s}, {size.x - 10, 44 * s}, 24 * s);
    AddText(view, "Level", {0, -20 * s}, {size.x - 10, 50 * s}, 30 * s);
    AddText(view, "Multiplier", {size.x * 0.32f, size.y * 0.42f}, {110 * s, 54 * s}, 38 * s, Color(0.85f, 0.2f, 0.25f, 1));
    if (small) return view;
    GameObject& progress = Child(view, "Progress", {0, -90 * s}, {size.x - 40, 40 * s});
    auto& back = progress.AddComponent<Image>();
    back.spriteId = "ui/Bar";
    back.color = Color(0.35f, 0.25f, 0.2f, 1);
    auto& fill = Child(progress, "Fill", {0, 0}, {size.x - 44, 34 * s}).AddComponent<Image>();
    fill.spriteId = "ui/Fill";
    fill.color = Color(0.45f, 0.78f, 0.35f, 1);
    AddText(progress, "ProgressText", {0, 0}, {size.x - 40, 40 * s}, 26 * s, Color::White());
    GameObject& arrowObject = Child(view, "Arrow", {size.x * 0.36f, -90 * s}, {50 * s, 50 * s});
    auto& arrow = arrowObject.AddComponent<Image>();
    arrow.spriteId = "ui/Circle";
    arrow.color = Color(0.3f, 0.8f, 0.3f, 1);
    AddText(arrowObject, "ArrowText", {0, 0}, {50 * s, 50 * s}, 36 * s, Color::White());
    SetText(view, "ArrowText", "^");
    return view;
}

std::string CardFace::ItemName(const CardType& card) {
    const GameConfig::Root* root = GameConfigManager::GameConfig();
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
                    const auto tower = static_cast<std::size_t>(std::max(0, card.RawPropertyType()));
                    std::string name = root != nullptr && tower < root->balance.towers.size() ? root->balance.towers[tower].name : "Tower";
                    return name + " piece";
                }
            }
    }
    return {};
}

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
    if (current == 0 && max == 0) return "MAX";
    return std::to_string(current) + "/" + std::to_string(max);
}

void CardFace::Fill(GameObject& view, const CardType& card, const Look& look) {
    const CardsManager& cards = CardsManager::Get();
    const int count = cards.GetCardCount(card);
    const int level = cards.GetCardLevel(card);
    const bool currency = card.Category() == CardCategory::Currency;
    const bool gold = look.gold || (!currency && level >= CardProps::MaxLevel);
    if (GameObject* face = view.Find("Face")) {
        if (auto* image = face->GetComponent<Image>()) image->color = FaceColor(card, gold);
    }
    SetText(view, "Title", FaceTitle(card));
    SetText(view, "Item", ItemName(card));
    SetText(view, "Level", currency ? std::string() : "Level " + std::to_string(level));
    SetText(view, "Multiplier", look.copies > 1 ? "x" + std::to_string(look.copies) : std::string());
    SetShown(view, "Multiplier", look.copies > 1);
    const bool progress = look.showProgress && !currency;
    SetShown(view, "Progress", progress);
    SetShown(view, "Arrow", progress && level < CardProps::GetMaxAvailableLevel(count));
    if (!progress) return;
    int current = 0;
    int goal = 0;
    CardProps::GetProgress(count, level, current, goal);
    SetText(view, "ProgressText", ProgressText(current, goal));
    if (GameObject* fill = view.Find("Fill")) {
        if (auto* image = fill->GetComponent<Image>()) {
            image->fillAmount = goal == 0 ? 1.0f : std::clamp(static_cast<float>(current) / static_cast<float>(goal), 0.0f, 1.0f);
            // The glow: a full bar that an upgrade can empty.
            const bool glow = goal > 0 && current >= goal && level < CardProps::GetMaxAvailableLevel(count);
            image->color = glow ? kGold : Color(0.45f, 0.78f, 0.35f, 1);
        }
    }
}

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
