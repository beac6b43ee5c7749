/*
 * Maps the cards of the chosen tab onto a fixed pool of slot widgets and shows one chosen card
 * larger in a preview. Awake looks the widgets up by name and wires their buttons once, so the
 * widget tree has to be built by then. Show, SelectTab and Refresh all run Layout, which refills
 * the slots, notes their cards in slotCards_ for the tap handlers, and ends with FillPreview. The
 * preview is driven by previewed_ alone: empty means hidden.
 */
#include "ui/cards/CardsPanel.h"

#include <algorithm>

#include "cards/CardProps.h"
#include "cards/CardTexts.h"
#include "cards/CardsManager.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/cards/CardFace.h"
#include "ui/cards/CardsUiBuilder.h"

namespace ok {
namespace {

// A missing child, or one without a Text, is skipped silently, so a misspelt name shows up only as
// text that never changes.
void SetText(GameObject& root, std::string_view name, std::string value) {
    if (GameObject* child = root.Find(name)) {
        if (auto* text = child->GetComponent<Text>()) text->value = std::move(value);
    }
}

void Place(GameObject& object, Vec2 position) {
    if (auto* rect = object.GetComponent<RectTransform>()) rect->position = position;
}

// In the order of Tab: the index is cast to a Tab when a button is tapped and compared with tab_
// when the tabs are coloured. The names must match those BuildCardsPanel gives the buttons.
constexpr std::array<std::string_view, CardsPanel::kTabCount> kTabButtons{"TowersTab", "EnemiesTab", "WorldsTab"};

}  // namespace

CardsPanel::CardsPanel() : PanelPopup(PopupPolicy::For("CardsPanel")) {}

// The order of rows, and of cards within a row, is the order in which Layout hands out slots. Each
// row takes its name from a sample card of its item, which is why a fixed property such as Range
// or Health appears here.
std::vector<CardsPanel::Row> CardsPanel::RowsOf(Tab tab) {
    std::vector<Row> rows;
    switch (tab) {
        case Tab::Towers:
            for (int32_t t = 0; t < kTowerTypeCount; ++t) {
                const auto tower = static_cast<TowerType>(t);
                if (!CardProps::HasCards(tower)) continue;
                Row row{CardFace::ItemName(TowerCardType(tower, TowerPropertyType::Range)), {}};
                // The cast takes property values from 0 up to ItemCardsCount - 1, so the card
                // properties must come first in the enum; reordering it reorders the slots.
                for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p) row.cards.push_back(TowerCardType(tower, static_cast<TowerPropertyType>(p)));
                rows.push_back(std::move(row));
            }
            break;
        case Tab::Enemies:
            for (int32_t e = 0; e < kEnemyTypeCount; ++e) {
                const auto enemy = static_cast<EnemyType>(e);
                if (!CardProps::HasCards(enemy)) continue;
                Row row{CardFace::ItemName(EnemyCardType(enemy, EnemyPropertyType::Health)), {}};
                for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p) row.cards.push_back(EnemyCardType(enemy, static_cast<EnemyPropertyType>(p)));
                rows.push_back(std::move(row));
            }
            break;
        case Tab::Worlds:
            // Unlike towers and enemies, worlds are not filtered by HasCards: each one gets a row.
            for (int32_t w = 0; w < kWorldCount; ++w) {
                const auto world = static_cast<WorldType>(w);
                Row row{CardFace::ItemName(WorldCardType(world, WorldPropertyType::Shootout)), {}};
                for (int32_t p = 0; p < kWorldPropertyCount; ++p) row.cards.push_back(WorldCardType(world, static_cast<WorldPropertyType>(p)));
                rows.push_back(std::move(row));
            }
            break;
    }
    return rows;
}

void CardsPanel::Awake() {
    PanelPopup::Awake();
    // A second Awake would add every handler again, and one tap would then act twice.
    if (wiredCards_) return;
    wiredCards_ = true;
    GameObject& root = GetGameObject();
    rows_ = ObjectRef(root.Find("Rows"));
    preview_ = ObjectRef(root.Find("CardPreview"));
    const Ref<CardsPanel> self(this);
    for (int i = 0; i < kTabCount; ++i) {
        GameObject* tab = root.Find(kTabButtons[static_cast<std::size_t>(i)]);
        if (Button* button = tab != nullptr ? tab->GetComponent<Button>() : nullptr) {
            button->OnClick.Add([self, i] {
                CardsPanel* panel = self.Get();
                if (panel == nullptr) return;
                const auto which = static_cast<Tab>(i);
                // An installed handler replaces the direct call, so the tab changes only once that
                // handler leads back to SelectTab.
                if (panel->onTab) panel->onTab(which); else panel->SelectTab(which);
            });
        }
    }
    if (GameObject* rows = rows_.Get()) {
        for (int s = 0; s < CardsUiBuilder::kPanelSlots; ++s) {
            GameObject* slot = rows->Find("Slot" + std::to_string(s));
            Button* button = slot != nullptr ? slot->GetComponent<Button>() : nullptr;
            if (button == nullptr) continue;
            button->OnClick.Add([self, s] {
                CardsPanel* panel = self.Get();
                // A tab may fill fewer slots than the pool holds, so the index is checked against
                // the cards of the latest Layout.
                if (panel == nullptr || static_cast<std::size_t>(s) >= panel->slotCards_.size()) return;
                // A copy, because the handler below may lead to Layout, which clears slotCards_
                // and would leave a reference dangling.
                const CardType card = panel->slotCards_[static_cast<std::size_t>(s)];
                if (CardsManager::Get().GetCardCount(card) <= 0) return;
                if (panel->onPreview) panel->onPreview(card); else panel->OpenPreview(card);
            });
        }
    }
    if (GameObject* preview = preview_.Get()) {
        if (GameObject* up = preview->Find("CardUpgradeButton")) {
            up->GetComponent<Button>()->OnClick.Add([self] {
                CardsPanel* panel = self.Get();
                if (panel == nullptr || !panel->previewed_) return;
                // Copied for the same reason: SelectTab or ClosePreview, if reached from the
                // handler, empties previewed_.
                const CardType card = *panel->previewed_;
                // With a handler installed, redrawing is left to it. Without one the panel
                // upgrades the card itself and redraws only if UpgradeCard reports success.
                if (panel->onUpgrade) {
                    panel->onUpgrade(card);
                } else if (CardsManager::Get().UpgradeCard(card)) {
                    panel->Refresh();
                }
            });
        }
        if (GameObject* back = preview->Find("PreviewCloseButton")) {
            back->GetComponent<Button>()->OnClick.Add([self] { if (auto* p = self.Get()) p->ClosePreview(); });
        }
    }
}

void CardsPanel::Show() {
    PanelPopup::Show();
    // Must come before Layout, whose closing FillPreview then hides a preview left open last time.
    // The tab is kept between shows.
    previewed_.reset();
    Layout();
}

void CardsPanel::SelectTab(Tab tab) {
    tab_ = tab;
    previewed_.reset();
    Layout();
}

void CardsPanel::OpenPreview(const CardType& card) {
    previewed_ = card;
    FillPreview();
}

void CardsPanel::ClosePreview() {
    previewed_.reset();
    if (GameObject* preview = preview_.Get()) preview->SetActive(false);
}

std::string CardsPanel::PreviewDescription() const {
    if (!previewed_) return {};
    return CardTexts::GetDescription(*previewed_, CardsManager::Get().GetMod(*previewed_));
}

// Keeps previewed_, unlike SelectTab, so an open preview stays open and picks up the new level.
void CardsPanel::Refresh() {
    Layout();
}

void CardsPanel::FillPreview() {
    GameObject* preview = preview_.Get();
    if (preview == nullptr) return;
    preview->SetActive(previewed_.has_value());
    if (!previewed_) return;
    const CardsManager& cards = CardsManager::Get();
    const CardType& card = *previewed_;
    if (GameObject* face = preview->Find("PreviewCard")) {
        CardFace::Fill(*face, card, CardFace::Look{1, true, cards.IsItemMaxed(card.Category(), card.RawItemType())});
    }
    SetText(*preview, "PreviewDescription", PreviewDescription());
    // A card at level 2 whose copies allow level 3 reads "Level 2 of 3 open".
    SetText(*preview, "PreviewLevel", "Level " + std::to_string(cards.GetCardLevel(card)) + " of " +
                                           std::to_string(CardProps::GetMaxAvailableLevel(cards.GetCardCount(card))) + " open");
    if (GameObject* up = preview->Find("CardUpgradeButton")) up->SetActive(cards.CanUpgrade(card));
}

void CardsPanel::Layout() {
    GameObject* rowsRoot = rows_.Get();
    if (rowsRoot == nullptr) return;
    for (int i = 0; i < kTabCount; ++i) {
        if (GameObject* tab = GetGameObject().Find(kTabButtons[static_cast<std::size_t>(i)])) {
            if (auto* image = tab->GetComponent<Image>())
                image->color = i == static_cast<int>(tab_) ? Color(0.95f, 0.61f, 0.07f, 1) : Color(0.55f, 0.45f, 0.38f, 1);
        }
    }
    const std::vector<Row> rows = RowsOf(tab_);
    const CardsManager& cards = CardsManager::Get();
    slotCards_.clear();
    // Towers and enemies: the name, then a line of three cards. Worlds: the name above two lines
    // of six.
    const bool worlds = tab_ == Tab::Worlds;
    const int perLine = worlds ? 6 : 3;
    const float top = 610.0f;
    // Rows share 1240 units but never grow past 110: 16 rows get 77.5 each, 12 get about 103, and
    // 11 or fewer get the full 110. The max with 1 avoids dividing by zero when a tab has no rows.
    const float rowH = worlds ? 410.0f : std::min(110.0f, 1240.0f / static_cast<float>(std::max<std::size_t>(1, rows.size())));
    const Vec2 slotSize = worlds ? Vec2{148, 170} : Vec2{196, rowH - 8.0f};
    // Centre of the first column. Six world cards step by 154, so their centres run from -385 to
    // 385; the other tabs step by 202, giving -80, 122 and 324.
    const float firstX = worlds ? -385.0f : -80.0f;
    float y = top - rowH * 0.5f;
    int slot = 0;
    for (int r = 0; r < CardsUiBuilder::kPanelRows; ++r) {
        GameObject* label = rowsRoot->Find("RowName" + std::to_string(r));
        if (label == nullptr) continue;
        const bool used = static_cast<std::size_t>(r) < rows.size();
        label->SetActive(used);
        if (!used) continue;
        const Row& row = rows[static_cast<std::size_t>(r)];
        if (auto* text = label->GetComponent<Text>()) {
            text->value = row.name;
            text->size = std::min(30.0f, rowH * 0.34f);
            text->align = worlds ? TextAlign::Center : TextAlign::Left;
        }
        // A long kind name shrinks to end short of the first card instead of running under it.
        if (auto* rect = label->GetComponent<RectTransform>()) rect->size = {worlds ? 900.0f : 266.0f, 60.0f};
        // Beside the cards the label spans -455 to -189, and the first card begins at -178.
        // Changing firstX, the slot width or the label width means checking that gap again.
        Place(*label, worlds ? Vec2{0, y + rowH * 0.5f - 40.0f} : Vec2{-322, y});
        // One card answers for the whole row, since all of its cards belong to the same item.
        const bool maxed = !row.cards.empty() && cards.IsItemMaxed(row.cards.front().Category(), row.cards.front().RawItemType());
        // The slot number runs on across rows; cards past the last slot are not shown. Sixteen
        // rows of three would use 48 of the 51.
        for (std::size_t c = 0; c < row.cards.size() && slot < CardsUiBuilder::kPanelSlots; ++c, ++slot) {
            GameObject* view = rowsRoot->Find("Slot" + std::to_string(slot));
            if (view == nullptr) continue;
            view->SetActive(true);
            const int line = static_cast<int>(c) / perLine;
            const int column = static_cast<int>(c) % perLine;
            const float lineY = worlds ? y + 70.0f - 180.0f * static_cast<float>(line) : y;
            Place(*view, {firstX + static_cast<float>(column) * (slotSize.x + 6.0f), lineY});
            CardFace::Arrange(*view, slotSize, true);
            const CardType& card = row.cards[c];
            if (const int count = cards.GetCardCount(card); count > 0) {
                CardFace::Fill(*view, card, CardFace::Look{1, false, maxed});
                int progress = 0;
                int goal = 0;
                CardProps::GetProgress(count, cards.GetCardLevel(card), progress, goal);
                // Written after Fill so that this text stands: with the bar switched off, progress
                // moves into the level line, as in "Lv 2  3/5". If both numbers are 0 it ends in
                // "MAX".
                SetText(*view, "Level", "Lv " + std::to_string(cards.GetCardLevel(card)) + "  " + CardFace::ProgressText(progress, goal));
            } else {
                CardFace::FillCovered(*view, card);
            }
            // Covered cards are recorded too, so the slots after them keep their numbers; the tap
            // handler turns them away by their count.
            slotCards_.push_back(card);
        }
        y -= rowH;
    }
    // Hides what a fuller tab left visible: after 36 cards, slots 36 to 50.
    for (; slot < CardsUiBuilder::kPanelSlots; ++slot) {
        if (GameObject* view = rowsRoot->Find("Slot" + std::to_string(slot))) view->SetActive(false);
    }
    FillPreview();
}

}  // namespace ok
