#pragma once
// Decides which balance document is in force and publishes its tree. The battle calls LoadConfig
// before it builds anything; everything else only reads the published tree.
//
// The tree is shared and const: GameConfig() is the cheap read for code that asks every time,
// SharedGameConfig() keeps a tree alive across a reload for code that holds on to it.
#include <memory>
#include <string_view>

#include "config/CustomGameConfig.h"
#include "config/GameConfig.h"

namespace ok {

class GameConfigManager {
public:
    // The tree in force, or nullptr when no document loaded. Valid until the next load.
    static const ok::GameConfig::Root* GameConfig() { return Slot().get(); }
    static std::shared_ptr<const ok::GameConfig::Root> SharedGameConfig() { return Slot(); }

    static inline const CustomGameConfig customGameConfig{};

    // The replacement file while the developer mode is on and it loads, else the shipped document.
    static void LoadConfig();
    static void LoadDefault();
    // True when the replacement file was read and its tree (or its failure, none) published.
    static bool LoadCustom();
    static void SetCustomConfig(std::string_view gameConfig);
    static void LogSuccessfulLoad();

    // Tests and tools: publish a tree built in code, or none.
    static void Publish(std::shared_ptr<const ok::GameConfig::Root> config) { Slot() = std::move(config); }
    static void Reset() { Slot().reset(); }

private:
    static std::shared_ptr<const ok::GameConfig::Root>& Slot();
};

}  // namespace ok
