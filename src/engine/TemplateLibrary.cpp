/*
 * Reads prefab objects from JSON files and keeps them, by group and name, for callers to look up.
 * A directory load passes each file through LoadFile, which takes the file's stem as the group, to
 * LoadText, which adds the entries that can be read and whose name is free. Bad files and entries
 * are logged and skipped without stopping the rest. Find loads the shipped folder on first use
 * unless another source was loaded before.
 */
#include "engine/TemplateLibrary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/PrefabReader.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace ok {

namespace fs = std::filesystem;

TemplateLibrary& TemplateLibrary::Get() {
    static TemplateLibrary library;
    return library;
}

void TemplateLibrary::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading, so a missing folder is reported once and not tried again on every
    // lookup.
    loaded_ = true;
    LoadDirectory(AssetsFolder::File("scene/templates"));
}

std::size_t TemplateLibrary::LoadDirectory(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("Template folder \"" + folder.string() + "\" does not exist; no templates were loaded from it.");
        return 0;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // An error ends the walk, but the files found so far are still loaded.
    if (ec) Log::Error("Template folder \"" + folder.string() + "\" could not be read in full: " + ec.message());
    // Directory order is unspecified; sorting fixes the entry order, which decides the template a
    // bare name finds when several groups have it.
    std::sort(files.begin(), files.end());
    std::size_t added = 0;
    for (const fs::path& file : files) added += LoadFile(file);
    return added;
}

std::size_t TemplateLibrary::LoadFile(const fs::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        Log::Error("Template file \"" + file.string() + "\" could not be read; skipped.");
        return 0;
    }
    return LoadText(*text, file.string(), file.stem().string());
}

std::size_t TemplateLibrary::LoadText(std::string_view text, std::string_view origin, std::string_view group) {
    loaded_ = true;  // an explicit source stands in for the shipped one
    const nlohmann::json doc = JsonReader::ReadOrDiscard(text);
    const std::string where(origin);
    if (doc.is_discarded()) {
        Log::Error("Template file \"" + where + "\" is not valid JSON; skipped.");
        return 0;
    }
    const auto list = doc.is_object() ? doc.find("templates") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        Log::Error("Template file \"" + where + "\" has no \"templates\" list; skipped.");
        return 0;
    }
    std::size_t added = 0;
    std::size_t index = 0;
    for (const nlohmann::json& prefab : *list) {
        std::string error;
        std::unique_ptr<GameObject> root = PrefabReader::Read(prefab, error);
        if (!root) {
            // Falls back to the zero-based position, so a third entry without a usable name is
            // "#2"; index counts skipped entries too.
            std::string label = "#" + std::to_string(index);
            if (prefab.is_object()) {
                if (auto n = prefab.find("name"); n != prefab.end() && n->is_string()) label = "\"" + n->get<std::string>() + "\"";
            }
            Log::Error("Template " + label + " in \"" + where + "\" skipped: " + error);
        } else if (FindEntry(group, root->Name()) != nullptr) {
            Log::Error("Template \"" + root->Name() + "\" in \"" + where + "\" skipped: the name is already taken.");
        } else {
            entries_.push_back({std::string(group), std::move(root)});
            ++added;
        }
        ++index;
    }
    return added;
}

bool TemplateLibrary::Add(std::unique_ptr<GameObject> prefab, std::string_view group) {
    // With an empty group the check covers all groups, so the name must be free everywhere. A
    // refused prefab is destroyed along with the parameter.
    if (!prefab || FindEntry(group, prefab->Name()) != nullptr) return false;
    entries_.push_back({std::string(group), std::move(prefab)});
    return true;
}

const TemplateLibrary::Entry* TemplateLibrary::FindEntry(std::string_view group, std::string_view name) const {
    for (const Entry& e : entries_) {
        // The first match in load order wins, and an empty group matches any.
        if (e.root->Name() == name && (group.empty() || e.group == group)) return &e;
    }
    return nullptr;
}

const GameObject* TemplateLibrary::Find(std::string_view name) {
    const std::size_t slash = name.find('/');
    // "a/b" becomes group "a" and name "b", split at the first slash; "/b" has an empty group and
    // so searches them all.
    if (slash != std::string_view::npos) return Find(name.substr(0, slash), name.substr(slash + 1));
    return Find(std::string_view(), name);
}

const GameObject* TemplateLibrary::Find(std::string_view group, std::string_view name) {
    EnsureLoaded();
    const Entry* e = FindEntry(group, name);
    // The library keeps ownership. The pointer holds while entries are added, since each root has
    // its own allocation, but not past Clear.
    return e != nullptr ? e->root.get() : nullptr;
}

std::string_view TemplateLibrary::GroupOf(std::string_view name) const {
    const Entry* e = FindEntry({}, name);
    return e != nullptr ? std::string_view(e->group) : std::string_view();
}

std::vector<std::string_view> TemplateLibrary::Names() const {
    std::vector<std::string_view> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.emplace_back(e.root->Name());
    return names;
}

void TemplateLibrary::Clear() {
    entries_.clear();
    // Lets the next Find load the shipped folder again, unless another source is loaded first.
    loaded_ = false;
}

}  // namespace ok
