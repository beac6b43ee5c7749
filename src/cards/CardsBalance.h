#pragma once
// The balance tables the cards read; none before a balance document has loaded.
#include "config/GameConfigManager.h"

namespace ok {

inline const GameConfig::Balance* CardsBalance() {
    const GameConfig::Root* root = GameConfigManager::GameConfig();
    return root != nullptr ? &root->balance : nullptr;
}

}  // namespace ok
