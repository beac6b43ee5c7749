/*
 * Selects a balance document, has GameConfigReader turn its text into a tree, and publishes the
 * result in one shared slot. LoadConfig tries the replacement file first and falls back to
 * LoadDefault, which also deletes that file. Each load overwrites the slot even when it fails, so
 * a refused document leaves no tree rather than the previous one.
 */
#include "config/GameConfigManager.h"

#include <optional>
#include <string>

#include "config/ConfigTimeFormat.h"
#include "config/GameConfigReader.h"
#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {

namespace {
// Moves the tree into shared const storage; a refused document becomes nullptr, which is how the
// slot says "none".
std::shared_ptr<const GameConfig::Root> Share(std::optional<GameConfig::Root> config) {
    if (!config) return nullptr;
    return std::make_shared<const GameConfig::Root>(std::move(*config));
}
}  // namespace

// The function-local static is built on first use, so callers don't depend on the initialization
// order of other globals.
std::shared_ptr<const GameConfig::Root>& GameConfigManager::Slot() {
    static std::shared_ptr<const GameConfig::Root> config;
    return config;
}

void GameConfigManager::LoadConfig() {
    if (AppSettings::Get().developerMode && customGameConfig.IsAvailable()) {
        // LoadCustom returns true once the file was read, even if its text was refused, so the
        // tree has to be checked as well.
        if (LoadCustom() && GameConfig() != nullptr) return;
        Log::Error("Error loading custom game config.");
        customGameConfig.Clear();
    }
    LoadDefault();
}

void GameConfigManager::LoadDefault() {
    Log::Info("Loading default game config.");
    // Without this, the next LoadConfig in developer mode would bring the replacement back.
    // LoadConfig also gets here with developer mode off, so the replacement doesn't outlive such a
    // load.
    customGameConfig.Clear();
    const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
    Slot() = text ? Share(GameConfigReader::Load(*text)) : nullptr;
    if (GameConfig() == nullptr) Log::Error("Couldn't load default config file.");
    LogSuccessfulLoad();
}

bool GameConfigManager::LoadCustom() {
    Log::Info("Loading custom game config.");
    const std::optional<std::string> text = customGameConfig.Load();
    if (!text) return false;
    Slot() = Share(GameConfigReader::Load(*text));
    LogSuccessfulLoad();
    return true;
}

void GameConfigManager::SetCustomConfig(std::string_view gameConfig) {
    customGameConfig.Save(gameConfig);
    // Loading back through the file applies the same developer-mode check and fallback as any
    // other load.
    LoadConfig();
}

void GameConfigManager::LogSuccessfulLoad() {
    const ok::GameConfig::Root* config = GameConfig();
    if (config == nullptr) return;
    Log::Info("Successfully loaded game config \"" + config->name + "\", last updated on " +
              ConfigTimeFormat::TimestampToString(config->timestamp) + ".");
}

}  // namespace ok
