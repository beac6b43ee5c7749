#pragma once
// The developer screen that swaps the balance file ("GameConfigs"): what it shows and what its
// buttons do. Drawing is left to the front end, which reads the state below. Every way out of
// the screen restarts the battle through the scene loader it was given.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/CloudGameConfig.h"

namespace ok {

class GameConfigPicker {
public:
    using SceneLoader = std::function<void(const std::string& sceneName)>;

    struct Item {
        std::string id;
        std::string name;
        std::string time;  // upload time as local time
    };

    static constexpr const char* MainScene = "Main";

    explicit GameConfigPicker(SceneLoader loadScene);
    ~GameConfigPicker();
    GameConfigPicker(const GameConfigPicker&) = delete;
    GameConfigPicker& operator=(const GameConfigPicker&) = delete;

    // Shows the document in force and asks the server for its list.
    void Start();
    void Refresh();
    // The use button of an item: download that document, make it the replacement, restart.
    void Use(const std::string& id);
    void LoadDefault();
    void Close();

    const std::string& CurrentName() const { return currentName_; }  // "None" when nothing is loaded
    const std::string& CurrentTime() const { return currentTime_; }
    const std::vector<Item>& Items() const { return items_; }
    bool IsRefreshing() const { return refreshing_; }
    bool IsDownloading() const { return downloading_; }

private:
    void ShowCurrent();
    void OnList(std::optional<ConfigListResponse> list);
    void OnFile(std::optional<std::string> text);

    SceneLoader loadScene_;
    CloudGameConfig cloud_;
    std::string currentName_;
    std::string currentTime_;
    std::vector<Item> items_;
    bool refreshing_ = false;
    bool downloading_ = false;
    // Answers that arrive after the screen is gone are dropped.
    std::shared_ptr<GameConfigPicker*> self_;
};

}  // namespace ok
