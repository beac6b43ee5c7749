#pragma once
// The tower test battle with the interface over it: the shipped panel layouts bound to the
// popup manager and this battle's towers controller.
#include <memory>

#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "economy/CoinsManager.h"
#include "engine/Text.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersTestWorld.h"
#include "ui/panels/LongPressUpgrade.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/TargetPriority.h"
#include "ui/panels/TowerIcon.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UiTestScene.h"

namespace ok::test {

class PanelsTestWorld : public TowersTestWorld {
protected:
    void TearDown() override {
        ui.reset();
        TowersTestWorld::TearDown();
    }

    void BuildWithPanels() {
        Build();
        ui = std::make_unique<UiTestScene>(towers.get());
        // The counters the buttons compare prices with roll on every frame, as in the battle.
        ui->scene->OnUpdate.Add([](float dt) { CoinsManager::Get().Update(dt); });
        unlocks.Reset();
        buy()->Init(nullptr, &unlocks);
        upgrade()->Init(towers.get());
    }

    NewBuyTower* buy() const { return UIManager::Get().GetBuyTower(); }
    UpgradeSellTower* upgrade() const { return UIManager::Get().GetUpgradeSellTower(); }
    static std::string TextOf(const GameObject& root, std::string_view path) {
        const GameObject* o = root.Find(path);
        const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
        return t != nullptr ? t->value : std::string("<none>");
    }
    static bool Active(const GameObject& root, std::string_view path) {
        const GameObject* o = root.Find(path);
        return o != nullptr && o->ActiveSelf();
    }
    static bool Interactable(const GameObject& root, std::string_view path) {
        const GameObject* o = root.Find(path);
        const Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
        return b != nullptr && b->interactable;
    }
    void SetPieces(TowerType kind, int count) {
        CardsManager::Get().GetOrCreateCardData(CurrencyCardType::Puzzle(kind)).count = count;
    }

    TowerUnlocksManager unlocks;
    std::unique_ptr<UiTestScene> ui;
};

}  // namespace ok::test
