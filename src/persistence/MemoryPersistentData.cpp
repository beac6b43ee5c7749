/*
 * Keeps whole documents in a map from id to bytes that lasts as long as the object; Load hands out
 * a copy, so callers cannot change what is stored.
 */
#include "persistence/MemoryPersistentData.h"

namespace ok {

bool MemoryPersistentData::Save(std::string_view dataId, std::string_view data) {
    // The map's transparent comparison finds by string_view, so a key string is built only for a
    // new id.
    if (auto it = documents_.find(dataId); it != documents_.end()) {
        it->second.assign(data);
    } else {
        documents_.emplace(std::string(dataId), std::string(data));
    }
    return true;
}

std::optional<std::string> MemoryPersistentData::Load(std::string_view dataId) {
    const auto it = documents_.find(dataId);
    if (it == documents_.end()) return std::nullopt;
    return it->second;
}

void MemoryPersistentData::Remove(std::string_view dataId) {
    if (auto it = documents_.find(dataId); it != documents_.end()) documents_.erase(it);
}

bool MemoryPersistentData::Exists(std::string_view dataId) { return documents_.find(dataId) != documents_.end(); }

}  // namespace ok
