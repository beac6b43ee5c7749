/*
 * Holds the state of the balance-file screen and carries out its actions. Refresh and Use start a
 * cloud request and raise a flag; OnList and OnFile take the answer, lower the flag and update the
 * state. A downloaded document goes through GameConfigManager before the scene loader runs, so the
 * restarted scene finds the new tree already published.
 */
#include "config/GameConfigPicker.h"

#include "config/ConfigTimeFormat.h"
#include "config/GameConfigManager.h"
#include "platform/Log.h"

namespace ok {

// self_ is a shared cell holding this object's address. Requests keep only a weak reference to it,
// so a pending answer doesn't extend the picker's life.
GameConfigPicker::GameConfigPicker(SceneLoader loadScene)
    : loadScene_(std::move(loadScene)), self_(std::make_shared<GameConfigPicker*>(this)) {}

// Clearing the cell covers a callback that has already locked it: the cell still exists, but its
// pointer is null.
GameConfigPicker::~GameConfigPicker() { *self_ = nullptr; }

void GameConfigPicker::Start() {
    ShowCurrent();
    Refresh();
}

void GameConfigPicker::ShowCurrent() {
    if (const GameConfig::Root* config = GameConfigManager::GameConfig()) {
        currentName_ = config->name;
        currentTime_ = ConfigTimeFormat::TimestampToString(config->timestamp);
    } else {
        currentName_ = "None";
        currentTime_.clear();
    }
}

void GameConfigPicker::Refresh() {
    items_.clear();
    // Set before the request goes out, so an answer delivered during the call isn't overwritten by
    // a late true.
    refreshing_ = true;
    cloud_.GetGameConfigList([self = std::weak_ptr(self_)](std::optional<ConfigListResponse> list) {
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnList(std::move(list));
    });
}

void GameConfigPicker::OnList(std::optional<ConfigListResponse> list) {
    refreshing_ = false;
    // Refresh has already emptied the list, so a failure leaves it empty.
    if (!list) {
        Log::Error("Error on getting the list of balance files from the cloud.");
        return;
    }
    // Two overlapping refreshes each deliver an answer; clearing again makes the later one replace
    // the earlier instead of adding duplicates.
    items_.clear();
    items_.reserve(list->configs.size());
    for (GameConfigFileData& entry : list->configs)
        items_.push_back({std::move(entry.id), std::move(entry.name), ConfigTimeFormat::TimestampToString(entry.timestamp)});
}

void GameConfigPicker::Use(const std::string& id) {
    Log::Info("Downloading cloud config " + id);
    downloading_ = true;
    cloud_.GetGameConfigFile(id, [self = std::weak_ptr(self_)](std::optional<std::string> text) {
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnFile(std::move(text));
    });
}

void GameConfigPicker::OnFile(std::optional<std::string> text) {
    downloading_ = false;
    // An empty body counts as a failure, so it never overwrites the stored replacement.
    if (!text || text->empty()) {
        Log::Error("Error on downloading the game config file.");
        return;
    }
    Log::Info("Successfully downloaded the game config file.");
    GameConfigManager::SetCustomConfig(*text);
    // Read back from the manager, since a refused document may have led to the default one.
    ShowCurrent();
    if (loadScene_) loadScene_(MainScene);
}

void GameConfigPicker::LoadDefault() {
    GameConfigManager::LoadDefault();
    ShowCurrent();
    if (loadScene_) loadScene_(MainScene);
}

void GameConfigPicker::Close() {
    if (loadScene_) loadScene_(MainScene);
}

}  // namespace ok
