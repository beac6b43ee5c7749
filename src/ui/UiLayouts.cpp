/*
 * Parses panel layouts from JSON into a list of detached object trees, looked up by name and
 * copied under a parent on demand. Load feeds each file to LoadText, which keeps a tree only if
 * its name is new. The first lookup triggers Load unless something was loaded before, and Clear
 * drops the trees and lets the next lookup read the folder again.
 */
#include "ui/UiLayouts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/PrefabReader.h"
#include "platform/DataFolder.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace ok {

UiLayouts& UiLayouts::Get() {
    static UiLayouts instance;
    return instance;
}

std::size_t UiLayouts::Load(const std::filesystem::path& folder) {
    // Set before the folder is checked, so a missing folder is not searched again on each later
    // lookup.
    loaded_ = true;
    const std::filesystem::path dir = folder.empty() ? AssetsFolder::File("ui") : folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("No panel layouts folder at " + dir.string());
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, and the first layout of a name wins. Sorting makes the
    // winner the same everywhere: a.json beats b.json.
    std::sort(files.begin(), files.end());
    std::size_t count = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        count += LoadText(text.str(), file.filename().string());
    }
    return count;
}

std::size_t UiLayouts::LoadText(std::string_view json, std::string_view origin) {
    // Must be set before the Find below, which would otherwise start Load from inside this call.
    loaded_ = true;
    const nlohmann::json doc = JsonReader::ReadOrDiscard(json);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array()) {
        Log::Error("Panel layout file " + std::string(origin) + " is not a {\"templates\": [...]} document");
        return 0;
    }
    std::size_t count = 0;
    for (const auto& prefab : doc["templates"]) {
        std::string error;
        auto tree = PrefabReader::Read(prefab, error);
        if (!tree) {
            Log::Error("Panel layout in " + std::string(origin) + " skipped: " + error);
            continue;
        }
        if (Find(tree->Name()) != nullptr) {
            Log::Warning("Panel layout " + tree->Name() + " defined twice; the first one stays");
            continue;
        }
        layouts_.push_back(std::move(tree));
        // Counts layouts kept, not files: a file with three templates, one of them a duplicate,
        // adds 2.
        ++count;
    }
    return count;
}

const GameObject* UiLayouts::Find(std::string_view name) {
    if (!loaded_) Load();
    for (const auto& layout : layouts_) {
        // The tree stays owned by the list; the pointer survives later loads but not Clear.
        if (layout->Name() == name) return layout.get();
    }
    return nullptr;
}

GameObject* UiLayouts::Instantiate(std::string_view name, GameObject& parent) {
    const GameObject* layout = Find(name);
    if (layout == nullptr) {
        Log::Error("No panel layout named " + std::string(name));
        return nullptr;
    }
    return GameObject::Instantiate(*layout, &parent);
}

void UiLayouts::Clear() {
    layouts_.clear();
    loaded_ = false;
}

}  // namespace ok
