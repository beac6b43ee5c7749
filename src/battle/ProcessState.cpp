/*
 * Resets the shared services one after another, then the static hooks, the current world and the
 * battle's static flags. The scene is torn down before the services its battle uses.
 */
#include "battle/ProcessState.h"

#include "battle/Battle.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "economy/RewardHelper.h"
#include "enemies/Enemy.h"
#include "engine/MainLoop.h"
#include "meta/StatsManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "towers/TowerSpot.h"
#include "ui/UIManager.h"

namespace ok {

void ResetProcessState() {
    MainLoop::ResetAll();  // the scene (and its battle) goes first
    UIManager::Reset();
    GameConfigManager::Reset();
    PersistentDataManager::Reset();
    Resources::ResetForTests();
    CoinsManager::Reset();
    CardsManager::ResetInstance();
    StatsManager::Reset();
    TutorialManager::firstTowerPlaced = nullptr;
    TowerSpot::hasPlacedFirstTower = nullptr;
    CardProps::ResetForTests();
    RewardHelper::Init(nullptr);
    Enemy::ResetStatics();
    WorldSetup::SetWorld(WorldType::World1);
    // These flags are plain statics that belong to no service, so they are cleared by hand; a new
    // one needs its own line here to be reset.
    Battle::onEnterTheAppProcessed = false;
    Battle::showAppUpdatePanel = false;
}

}  // namespace ok
