#pragma once
// Panel layouts: assets/ui/*.json, each {"templates": [prefab...]} in the scene-template format
// (rect, image, text, button, children). Read once into detached trees; the interface copies
// them into the scene. Broken files are logged and skipped, so a bad layout loses only itself.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

class GameObject;

class UiLayouts {
public:
    static UiLayouts& Get();

    // Reads every layout file of the folder (assets/ui when empty). Returns how many loaded.
    std::size_t Load(const std::filesystem::path& folder = {});
    std::size_t LoadText(std::string_view json, std::string_view origin);
    // Loads the shipped layouts on first use.
    const GameObject* Find(std::string_view name);
    // A copy of the layout under parent, or null when there is none (logged).
    GameObject* Instantiate(std::string_view name, GameObject& parent);
    void Clear();

private:
    std::vector<std::unique_ptr<GameObject>> layouts_;
    bool loaded_ = false;
};

}  // namespace ok
