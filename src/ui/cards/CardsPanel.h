#pragma once
// The card collection: three tabs (towers, enemies, worlds), one row per item with its card
// slots, covered until the first copy, then with level, title and progress; tapping a found
// card opens its preview with the description and the upgrade button.
//
// The buttons ask the battle's actions (the "cards-tab", "preview-card" and "upgrade-card"
// kinds) through the handlers the battle installs, so the journal sees every tap.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardType.h"
#include "engine/ObjectRef.h"
#include "ui/PanelPopup.h"

namespace ok {

class CardsPanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "CardsPanel";
    enum class Tab : int { Towers = 0, Enemies = 1, Worlds = 2 };
    static constexpr int kTabCount = 3;

    CardsPanel();

    void Awake() override;
    void Show() override;

    void SelectTab(Tab tab);
    [[nodiscard]] Tab CurrentTab() const { return tab_; }
    // The cards of every row of a tab, in the panel's order.
    struct Row {
        std::string name;
        std::vector<CardType> cards;
    };
    [[nodiscard]] static std::vector<Row> RowsOf(Tab tab);

    void OpenPreview(const CardType& card);
    void ClosePreview();
    [[nodiscard]] const std::optional<CardType>& Previewed() const { return previewed_; }
    // The preview's texts, for the state dump.
    [[nodiscard]] std::string PreviewDescription() const;
    // After an upgrade: the preview's level, its button and the slots.
    void Refresh();

    // What the buttons ask for; unset, they act at once.
    std::function<void(Tab)> onTab;
    std::function<void(const CardType&)> onPreview;
    std::function<void(const CardType&)> onUpgrade;

private:
    void Layout();
    void FillPreview();

    Tab tab_ = Tab::Towers;
    std::optional<CardType> previewed_;
    std::vector<CardType> slotCards_;
    ObjectRef rows_;
    ObjectRef preview_;
    bool wiredCards_ = false;
};

}  // namespace ok
