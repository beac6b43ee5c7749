/*
 * Keeps integer preferences in a map that is loaded once, when the first Get() builds the
 * instance. Changes touch only the map and set dirty_; Save writes the whole map and clears the
 * flag. Reset discards the instance without saving, so call Save first to keep changes.
 */
#include "platform/Preferences.h"

#include <cstdint>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr const char* kFileName = "preferences.json";
}

std::unique_ptr<Preferences>& Preferences::Instance() {
    static std::unique_ptr<Preferences> instance;
    return instance;
}

Preferences& Preferences::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new Preferences());
    return *instance;
}

void Preferences::Reset() { Instance().reset(); }

Preferences::Preferences() { Load(); }

void Preferences::Load() {
    auto text = ReadWholeFile(DataFolder::Path() / kFileName);
    // A missing file is the normal first start: no preferences and no error.
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("Couldn't read preferences.json; starting with no preferences.");
        return;
    }
    for (auto& [key, value] : j.items()) {
        // An unsigned number is read as unsigned: 2^64 - 1 read as signed would pass as -1.
        const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<std::uint64_t>())
                          : value.is_number_integer() ? std::in_range<int>(value.get<std::int64_t>())
                                                      : false;
        // An entry that does not fit, such as 1.5, true or 2147483648, is skipped and will be
        // absent from the file after the next write.
        if (fits) {
            values_[key] = value.get<int>();
        } else {
            Log::Warning("Ignoring preference \"" + key + "\": not a 32-bit integer.");
        }
    }
}

// Looking up a default does not store it, so HasKey stays false for that key.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        // Setting the same value again leaves dirty_ alone, which spares Save a needless write.
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // Set even if the map was already empty, so the next Save writes an empty object.
    dirty_ = true;
}

bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    // Nothing to write counts as success.
    if (!dirty_) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : values_) j[key] = value;
    std::string error;
    // Keys are the game's own, but dump() must not throw on a stray byte in one.
    if (!WriteFileAtomic(DataFolder::Path() / kFileName, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                         &error)) {
        Log::Error("Couldn't save preferences.json: " + error);
        // dirty_ stays set, so a later Save tries again.
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace ok
