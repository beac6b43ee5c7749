/*
 * Adds a buy button to the protection popup and keeps its state, the price and the charge count
 * current. Attach builds the button and subscribes to the battle's request to open the panel;
 * Update then compares the battle's values with the last shown ones and rewrites only the texts
 * that changed.
 */
#include "battle/ProtectPanelView.h"

#include "battle/actions/Actions.h"

#include <string>

#include "battle/Battle.h"
#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/Popup.h"

namespace ok {

void ProtectPanelView::Attach(Battle& battle, Popup* panel) {
    battle_ = &battle;
    panel_ = panel;
    // Without a panel nothing is built or subscribed, and Update returns at once.
    if (panel_ == nullptr) return;
    GameObject& root = panel_->GetGameObject();
    if (GameObject* body = root.Find("Body")) {
        maxHitsText_ = body->GetComponent<Text>();
    }
    GameObject& buy = root.CreateChild("BuyProtectionButton");
    auto& rect = buy.AddComponent<RectTransform>();
    rect.position = {0, -300};
    rect.size = {620, 130};
    auto& image = buy.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = {0.55f, 0.4f, 0.85f, 1.0f};
    buyPriceText_ = &buy.AddComponent<Text>();
    buyPriceText_->size = 48;
    buyPriceText_->color = Color::White();
    buyButton_ = &buy.AddComponent<Button>();
    buyButton_->OnClick.Add([this] { battle_->GetActions().Do(ActionKind::BuyProtection); });
    battle.OnProtectPanelRequested.Add([this] {
        // Both remembered values are set to markers that differ from ordinary ones, so the Update
        // below writes both texts. Show comes first because Update does nothing while the panel is
        // hidden.
        shownCharges_ = -1;
        shownCost_ = UINT64_MAX;
        panel_->Show();
        Update();
    });
}

void ProtectPanelView::Update() {
    if (panel_ == nullptr || battle_ == nullptr || !panel_->IsVisible()) return;
    // Checked on every call, before the early return for unchanged charges, because the balance
    // can change while the charges stay the same.
    buyButton_->interactable = battle_->GetActions().Check(ActionKind::BuyProtection).Allowed();
    // A special event may change the price while the panel is open.
    if (const uint64_t cost = battle_->GetRecipeProtectionCost(); cost != shownCost_) {
        shownCost_ = cost;
        buyPriceText_->value = "Buy for " + NumberFormatter::Format(cost) + " rainbow cookies";
    }
    // The text is made anew only when the charges change, not every frame.
    if (battle_->GetRecipeProtection() == shownCharges_) return;
    shownCharges_ = battle_->GetRecipeProtection();
    if (maxHitsText_ != nullptr) {
        maxHitsText_->value = "Each charge stops one enemy at the recipe\n\nMax Hits: " +
                              std::to_string(battle_->GetRecipeProtection()) + "/" +
                              std::to_string(Battle::protectMaxHits);
    }
}

}  // namespace ok
