#include "persistence/LocalStorage.h"

#include <algorithm>
#include <vector>

#include "persistence/DocumentStore.h"

namespace ok {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A \u escape is ASCII on disk but not once parsed; the save would turn it into "?", so the load
// does it first. Keys can stay: no field is named outside ASCII. A walk with its own stack, as
// a hostile document may nest a hundred thousand lists deep.
void ToAsciiStrings(nlohmann::json& root) {
    std::vector<nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        nlohmann::json& json = *pending.back();
        pending.pop_back();
        if (json.is_string()) {
            auto& text = json.get_ref<std::string&>();
            if (!IsAscii(text)) text = LocalStorage::ToAsciiText(text);
        } else if (json.is_structured()) {
            for (nlohmann::json& item : json) pending.push_back(&item);
        }
    }
}

}  // namespace

LocalStorage::LocalStorage() : LocalStorage(DocumentStore::Open()) {}

LocalStorage::LocalStorage(std::shared_ptr<IPersistentData> persistentData)
    : persistentData_(std::move(persistentData)) {}

std::string LocalStorage::ToAsciiText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        out.push_back('?');
        ++i;
        // A lead byte swallows the continuation bytes of its character; a stray continuation
        // byte stands for a character of its own.
        if (!IsContinuationByte(byte)) {
            for (int n = 0; n < 3 && i < text.size() && IsContinuationByte(static_cast<unsigned char>(text[i])); ++n) ++i;
        }
    }
    return out;
}

std::string LocalStorage::ToDocumentText(const nlohmann::ordered_json& json) {
    // Broken UTF-8 in a text field becomes U+FFFD and then "?", instead of failing the save.
    std::string text = ToAsciiText(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    text.push_back('\n');
    return text;
}

std::optional<nlohmann::json> LocalStorage::LoadJson(std::string_view dataId) {
    std::optional<std::string> bytes = persistentData_->Load(dataId);
    if (!bytes) return std::nullopt;
    std::string_view raw = *bytes;
    if (raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
    nlohmann::json json = nlohmann::json::parse(ToAsciiText(raw), nullptr, false);
    if (json.is_discarded()) {
        LogDeserializeError(dataId, "not a JSON document");
        return std::nullopt;
    }
    if (!json.is_object()) {
        LogDeserializeError(dataId, "not a JSON object");
        return std::nullopt;
    }
    ToAsciiStrings(json);
    return json;
}

void LocalStorage::LogSaveError(std::string_view dataId, std::string_view reason) {
    Log::Error("Error while saving to file: " + std::string(dataId));
    Log::Warning(reason);
}

void LocalStorage::LogDeserializeError(std::string_view dataId, std::string_view reason) {
    Log::Error("Couldn't deserialize data for id " + std::string(dataId) + ".");
    Log::Warning(reason);
}

}  // namespace ok
