#pragma once
// The prefabs of the shipped content: every assets/scene/templates/*.json file, read once into
// detached object trees (no scene holds them) that the game copies with Instantiate or an
// ObjectPool. A file is {"templates": [prefab...]} (the format is in PrefabReader.h).
//
// A template belongs to the group of its file's stem ("enemies", "towers", "bullets", ...).
// Names are unique within a group only: a tower and its bullet may share a name ("Gatling"),
// so code that means one group asks for it: Find("towers", "Gatling") or Find("towers/Gatling").
// An unqualified Find returns the first template of that name in load (file-name) order.
//
// Broken content never stops the game: an unreadable or malformed file is logged and skipped,
// a malformed prefab is logged and skipped while the rest of its file loads, and a second
// prefab of a name already taken in its group is logged and ignored (the first one stays).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

class GameObject;

class TemplateLibrary {
public:
    static TemplateLibrary& Get();

    // Loads the shipped templates the first time it is called (Find does it too), unless
    // templates were already loaded from somewhere else with the Load functions.
    void EnsureLoaded();
    // Adds the templates of every *.json file in the folder, in file-name order. Returns how many
    // were added. A missing folder is logged.
    std::size_t LoadDirectory(const std::filesystem::path& folder);
    std::size_t LoadFile(const std::filesystem::path& file);
    // origin names the text in log lines; group is what GroupOf reports.
    std::size_t LoadText(std::string_view json, std::string_view origin, std::string_view group);
    // Takes a prefab made in code (tests, tools). False when its name is taken.
    bool Add(std::unique_ptr<GameObject> prefab, std::string_view group = "code");

    // name or "group/name"; null when there is none.
    const GameObject* Find(std::string_view name);
    const GameObject* Find(std::string_view group, std::string_view name);
    bool Has(std::string_view name) { return Find(name) != nullptr; }
    // The group of the first template of that name, empty when unknown.
    std::string_view GroupOf(std::string_view name) const;
    std::vector<std::string_view> Names() const;
    std::size_t Count() const { return entries_.size(); }
    bool IsLoaded() const { return loaded_; }

    // Forgets every template; the next Find loads the shipped ones again. Objects copied from
    // the templates are not affected, but pools still using a template must be gone first.
    void Clear();

private:
    struct Entry {
        std::string group;
        std::unique_ptr<GameObject> root;
    };
    // An empty group matches every group.
    const Entry* FindEntry(std::string_view group, std::string_view name) const;

    std::vector<Entry> entries_;
    bool loaded_ = false;
};

}  // namespace ok
