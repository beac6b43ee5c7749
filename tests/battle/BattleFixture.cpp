/*
 * Loads the battle scene at once, without waiting for a frame, and keeps a pointer to the battle
 * it made. LoadBattle must therefore run before Spot, which looks spots up through that pointer. A
 * second load replaces the pointer, so references from the first should be fetched again. The
 * statics are reset both before and after each test.
 */
#include "battle/BattleFixture.h"

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "economy/RewardHelper.h"
#include "enemies/Enemy.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

namespace ok::test {

void ResetGameStatics() {
    GameSession::End();
    // The fixed seed starts the shared random sequence at the same point in each test, whatever
    // ran before it.
    Random::Shared().InitState(1234);
}

void BattleFixture::SetUp() { ResetGameStatics(); }

void BattleFixture::TearDown() {
    battle_ = nullptr;
    ResetGameStatics();
}

Battle& BattleFixture::LoadBattle() {
    MainScene::Register();
    EXPECT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    battle_ = MainScene::ActiveBattle();
    EXPECT_NE(battle_, nullptr);
    EXPECT_TRUE(battle_->Initialized());
    return *battle_;
}

TowerSpot& BattleFixture::Spot(int id) const {
    TowerSpot* spot = battle_->GetTowerSpotManager()->GetTowerSpotById(id);
    EXPECT_NE(spot, nullptr);
    return *spot;
}

void BattleFixture::RunSeconds(float seconds) { MainLoop::Advance(seconds, 1.0f / 60.0f); }

void BattleFixture::SetHard(uint64_t hard) {
    Resources::Get().SetHard(hard);
    CoinsManager::Get().SetHardNumber(hard);
    CoinsManager::Get().Update(1.0f);  // long enough for the counter to roll all the way
}

}  // namespace ok::test
