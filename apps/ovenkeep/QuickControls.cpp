/*
 * Answers a battle's requests for the buy and upgrade panels by buying or upgrading at once.
 */
#include "QuickControls.h"

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "engine/SceneManager.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"

namespace ok::app {

void QuickControls::Install() {
    // Subscribes on every scene load, so call Install once; a second call would make each tap act
    // twice.
    SceneManager::Get().OnSceneLoaded.Add([](Scene&) {
        Battle* battle = MainScene::ActiveBattle();
        if (battle == nullptr) return;
        battle->OnBuyPanelRequested.Add([battle](TowerSpot* spot) {
            if (spot != nullptr) battle->BuyTower(*spot, TowerType::CookieJar);
        });
        battle->OnUpgradePanelRequested.Add([battle](TowerSpot* spot) {
            if (spot != nullptr && spot->GetTower() != nullptr)
                battle->GetTowersController()->UpgradeTower(spot->GetTower());
        });
    });
}

}  // namespace ok::app
