#pragma once
// The app-wide counters of the document "game", loaded once and saved on every change.
#include "persistence/PersistentDataManager.h"
#include "persistence/records/GameDataV1.h"

namespace ok {

class GameData {
public:
    explicit GameData(PersistentDataManager& manager = PersistentDataManager::Get());

    void IncreaseAppEnterCount();
    // The audio manager passes its music position just before the battle scene reloads.
    void SaveMusicPlayTime(float musicTime);

    int EnterAppCount() const { return data_.enter_app_count; }
    float LastMusicPlayTime() const { return data_.last_music_play_time; }

private:
    PersistentDataManager& manager_;
    GameDataV1 data_;
};

}  // namespace ok
