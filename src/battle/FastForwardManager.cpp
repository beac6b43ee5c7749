#include "battle/FastForwardManager.h"

#include <algorithm>

namespace ok {
namespace {

// A saved counter far outside what any player could run up is damage: it starts again.
constexpr float kLargestCounter = 1.0e9f;

}  // namespace

void FastForwardManager::UpdateFFWD(float realDt) {
    if (!fastForwardMode) return;
    if (std::isfinite(realDt) && realDt > 0.0f) fastForwardTimer -= realDt;
    PlayFFEffect(fastForwardMode);
}

void FastForwardManager::SetFastForwardMode(bool mode) {
    fastForwardMode = mode;
    PlayFFEffect(mode);
}

void FastForwardManager::SetFastForwardTime(float seconds) {
    fastForwardTimer = std::isfinite(seconds) && std::abs(seconds) <= kLargestCounter ? seconds : StartTimer;
}

}  // namespace ok
