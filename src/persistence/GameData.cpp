/*
 * Keeps one copy of the game record, defaulted when none loads, and saves it whole after each
 * change.
 */
#include "persistence/GameData.h"

#include <limits>

namespace ok {

GameData::GameData(PersistentDataManager& manager)
    : manager_(manager), data_(manager.LoadGameData().value_or(GameDataV1{})) {}

void GameData::IncreaseAppEnterCount() {
    // The count stops at the int maximum, where another step would overflow.
    if (data_.enter_app_count < std::numeric_limits<int>::max()) ++data_.enter_app_count;
    manager_.SaveGameData(data_);
}

void GameData::SaveMusicPlayTime(float musicTime) {
    data_.last_music_play_time = musicTime;
    manager_.SaveGameData(data_);
}

}  // namespace ok
