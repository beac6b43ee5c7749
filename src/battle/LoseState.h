#pragma once
// What the lose panel and the paid-retry panel show, worked out by the battle when a wave is
// lost. The panels (popups) draw it and call the battle's choices back.
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok {

struct LoseState {
    static constexpr int rollBackWavesInterval = 5;

    bool visible = false;
    int waveIndex = 0;
    std::string loseTextTitle;       // "WAVE 7"
    bool showCheckpointButton = false;
    std::string checkpointText;      // "Wave 5"
    bool showFirstWaveRetry = false;  // at the first wave the only way on is a free retry
    int beatPlayersTarget = 20;       // percent, counted up by the panel
    bool newHighScore = false;
    bool prestigeAvailable = false;
    int prestigeCupcakes = 0;
    EnemyType breachingKind = EnemyType::Devil;  // the picture shown
    bool bossPicture = false;
};

struct TryAgainState {
    static constexpr uint64_t RetryWaveCostInc = 25;

    bool visible = false;
    uint64_t cost = 0;
    bool hardButtonUsable = false;
};

}  // namespace ok
