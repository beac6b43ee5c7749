#pragma once
// Saved records as pretty-printed JSON documents over an IPersistentData. Documents are plain
// ASCII: any other character is stored as "?", and read as "?" too, whether it came as raw bytes
// or as a \u escape, so what a load gives is exactly what the next save writes. No version is
// checked here; a record's `version` is read like any other field and the app-data migrations
// decide what it means. Numbers out of the game's range are brought into it (RecordRanges).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/IPersistentData.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"
#include "platform/Log.h"

namespace ok {

class LocalStorage {
public:
    // Over the documents straight in the data folder (or the simulator's, see DocumentStore).
    LocalStorage();
    explicit LocalStorage(std::shared_ptr<IPersistentData> persistentData);

    // False when the document could not be written (already logged).
    template <SavedRecord T>
    bool Save(std::string_view dataId, const T& dataObject) {
        std::string text;
        try {
            text = ToDocumentText(RecordJson::ToJson(dataObject));
        } catch (const std::exception& e) {
            LogSaveError(dataId, e.what());
            return false;
        }
        return persistentData_->Save(dataId, text);
    }

    // None when there is no document (silently) or it does not map onto T (logged).
    template <SavedRecord T>
    std::optional<T> Load(std::string_view dataId) {
        std::optional<nlohmann::json> json = LoadJson(dataId);
        if (!json) return std::nullopt;
        T record{};
        try {
            RecordJson::FromJson(*json, record);
        } catch (const std::exception& e) {
            LogDeserializeError(dataId, e.what());
            return std::nullopt;
        }
        if constexpr (RangedRecord<T>) {
            RecordRanges ranges(dataId);
            KeepInRange(ranges, record);
        }
        return record;
    }

    void Remove(std::string_view dataId) { persistentData_->Remove(dataId); }

    IPersistentData& PersistentData() { return *persistentData_; }

    // Every character outside ASCII becomes one "?" (a UTF-8 sequence counts as one character).
    static std::string ToAsciiText(std::string_view text);

private:
    static std::string ToDocumentText(const nlohmann::ordered_json& json);
    std::optional<nlohmann::json> LoadJson(std::string_view dataId);
    static void LogSaveError(std::string_view dataId, std::string_view reason);
    static void LogDeserializeError(std::string_view dataId, std::string_view reason);

    std::shared_ptr<IPersistentData> persistentData_;
};

}  // namespace ok
