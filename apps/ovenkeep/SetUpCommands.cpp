/*
 * Changes the running battle directly for scripts and reports each outcome as a SetUpResult.
 * Giving currency needs no battle, while the wave, chest and enemy commands first require one that
 * is initialized and otherwise return code 2. A wave jump changes the stored progress and then
 * loads the battle scene again, while a chest or an enemy goes into the battle as it stands.
 */
#include "SetUpCommands.h"

#include "GameStateJson.h"
#include "battle/Battle.h"
#include "battle/ChestGrants.h"
#include "battle/EnemyTemplateName.h"
#include "battle/MainScene.h"
#include "economy/CoinsManager.h"
#include "enemies/EnemiesController.h"
#include "engine/SceneManager.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "waves/Waves.h"

#include <algorithm>

namespace ok::app {

SetUpResult GiveCurrency(bool hard, std::uint64_t amount) {
    if (hard) CoinsManager::Get().AddHardCoinsWithoutAnimation(amount);
    else CoinsManager::Get().AddSoftCoinsWithoutAnimation(amount);
    return {};
}

SetUpResult JumpToWave(int wave) {
    Battle* battle = ActiveBattle();
    if (battle == nullptr || !battle->Initialized()) return {2, "there is no battle to set the wave of"};
    // The highest wave is reset before SaveGameProgressState below.
    if (wave == 0 && battle->GetWorldManager() != nullptr) {
        battle->GetWorldManager()->SetHighestWaveIndex(WorldSetup::WorldIndex(), 0);
    }
    // Scripts count waves from 1 and the battle from 0: wave 5 becomes index 4, and waves 0 and 1
    // both become index 0.
    battle->SetWave(std::max(0, wave - 1));
    battle->SaveGameProgressState();
    if (!SceneManager::Get().LoadSceneImmediate(MainScene::Name)) return {2, "the battle scene could not be built again"};
    return {};
}

bool SceneUp() {
    const Battle* battle = ActiveBattle();
    return battle != nullptr && battle->Initialized() && !battle->waitingToShowFirstWaveBanner;
}

SetUpResult GrantChest(const std::string& size) {
    Battle* battle = ActiveBattle();
    if (battle == nullptr || !battle->Initialized()) return {2, "there is no battle to grant a chest in"};
    const ChestType chest = size == "large" ? ChestType::Large : size == "medium" ? ChestType::Medium : ChestType::Small;
    ChestGrants::Grant(chest, WorldSetup::World(), ChestSource::None);
    return {};
}

SetUpResult SpawnEnemy(const std::string& kind, int level) {
    Battle* battle = ActiveBattle();
    if (battle == nullptr || !battle->Initialized()) return {2, "there is no battle to spawn into"};
    // The kind is found by comparing names over the enum values from 0 to kEnemyTypeCount - 1, so
    // the enemy types must stay contiguous from 0. A matching kind that can't be spawned gives
    // code 1, and a name that matches nothing falls out of the loop to code 2.
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const auto type = static_cast<EnemyType>(i);
        if (EnemyKindName(type) != kind) continue;
        if (battle->GetEnemiesController()->SpawnEnemy(type, level, 1.0f, true, true) == nullptr) {
            return {1, "no " + kind + " could be spawned"};
        }
        // The wave expects it, as it does a boss's minions, so it is cleared only once this one
        // is gone too.
        battle->IncreaseTotalEnemyCount();
        // Reached only after a successful spawn, so a failed one neither raises the expected count
        // nor marks a boss.
        if (IsBoss(type) && battle->GetWaves() != nullptr) battle->GetWaves()->MarkBossIncoming();
        return {};
    }
    return {2, "there is no enemy kind \"" + kind + "\""};
}

}  // namespace ok::app
