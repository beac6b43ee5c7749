#include "GameStateJson.h"

#include <map>
#include <string>

#include "battle/Battle.h"
#include "battle/EnemyTemplateName.h"
#include "battle/MainScene.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "meta/WorldSetup.h"
#include "engine/GameObject.h"
#include "towers/Tower.h"
#include "ui/CancelClickCatcher.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerTypeName.h"
#include "waves/Waves.h"

namespace ok::app {

nlohmann::json GameStateJson(const std::vector<LogLine>& logSinceLastState) {
    using nlohmann::json;
    json state;
    state["world"] = WorldSetup::WorldIndex();
    state["soft"] = Resources::Get().Soft;
    state["hard"] = Resources::Get().Hard;
    if (const Battle* b = MainScene::ActiveBattle(); b != nullptr && b->Initialized()) {
        state["wave_index"] = b->GetCurrentWave() - 1;
        state["wave"] = b->GetCurrentWave();
        state["highest_wave_index"] = b->GetHighestWaveIndex();
        state["game_duration"] = b->GameDuration;
        state["paused"] = b->IsPaused;
        state["fast_forward"] = b->FastForwardMode();
        state["protection"] = b->GetRecipeProtection();
        state["kills_this_wave"] = b->enemiesKilledCurrentWave;
        state["expected_this_wave"] = b->totalEnemiesCurrentWave;

        json towers = json::array();
        for (const TowerSpot* spot : b->GetTowerSpotManager()->GetTowerSpots()) {
            const Tower* t = spot->GetTower();
            if (t == nullptr) continue;
            towers.push_back({{"spot", spot->Id},
                              {"kind", std::string(TowerTypeName(t->TowerType))},
                              {"level", t->Level},
                              {"target_mode", static_cast<int>(t->TargetMode)},
                              {"kills", t->KillCount},
                              {"supercharged", t->IsSupercharged()}});
        }
        state["towers"] = towers;

        json spots = json::array();
        for (const TowerSpot* spot : b->GetTowerSpotManager()->GetTowerSpots()) {
            if (!spot->Locked) spots.push_back(spot->Id);
        }
        state["open_spots"] = spots;

        std::map<std::string, int> byKind;
        int living = 0;
        for (const Enemy* e : b->GetEnemiesController()->ActiveEnemies()) {
            if (!e->IsAlive()) continue;
            ++byKind[std::string(EnemyTemplateName(e->GetEnemyType()))];
            ++living;
        }
        state["enemies"] = living;
        state["enemies_by_kind"] = byKind;

        json popups = json::array();
        for (const Popup* popup : UIManager::Get().ActivePopups()) popups.push_back(popup->GetGameObject().Name());
        if (b->GetLoseState().visible) popups.push_back("LoseGame");
        if (b->GetTryAgainState().visible) popups.push_back("TryAgainPanel");
        if (b->GetWaveBanner().IsShowing()) popups.push_back("WaveBanner");
        if (b->GetVhsRewind().IsPlaying()) popups.push_back("VhsRewind");
        state["popups"] = popups;
        state["tutorial_state"] = nullptr;
    }
    json log = json::array();
    for (const LogLine& line : logSinceLastState) log.push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
    state["log"] = log;
    return state;
}

}  // namespace ok::app
