#include "persistence/DiskPersistentData.h"

#include <system_error>

#include "persistence/DocumentWriter.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace ok {

namespace {

// Ids are made by the game, but a document must never land outside its folder whatever the id
// holds. Slashes are allowed: a cache name with one addresses a sub-folder, which then simply
// does not exist.
bool IsSafeId(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.find('\0') != std::string_view::npos) return false;
    for (const fs::path& part : fs::path(id)) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

}  // namespace

DiskPersistentData::DiskPersistentData(std::string subPath) : subPath(std::move(subPath)) {
    std::error_code ec;
    fs::create_directories(DataFolder::Path() / this->subPath, ec);
    if (ec) Log::Error("Couldn't create folder " + (DataFolder::Path() / this->subPath).string() + ": " + ec.message());
}

fs::path DiskPersistentData::GetFullPath(std::string_view dataId) const {
    fs::path folder = DataFolder::Path();
    if (!subPath.empty()) folder /= subPath;
    return folder / dataId;
}

bool DiskPersistentData::Save(std::string_view dataId, std::string_view data) {
    std::string reason = "refused id";
    if (IsSafeId(dataId)) {
        const fs::path full = GetFullPath(dataId);
        if (DocumentWriter* writer = DocumentWriter::Get()) {
            writer->Put(full, dataId, data);
            return true;
        }
        // Most documents of a save moment have not changed. Reading a small file back is far
        // cheaper than a write that waits for the disk, and it cannot be fooled by a file that
        // was replaced or edited behind the game's back.
        if (const auto current = ReadWholeFile(full); current && *current == data) return true;
        if (WriteFileAtomic(full, data, &reason)) return true;
    }
    Log::Error("Error while saving to file: " + std::string(dataId));
    Log::Warning(reason);
    return false;
}

std::optional<std::string> DiskPersistentData::Load(std::string_view dataId) {
    if (!IsSafeId(dataId)) return std::nullopt;
    if (DocumentWriter* writer = DocumentWriter::Get()) {
        if (auto pending = writer->Pending(GetFullPath(dataId))) return *pending;
    }
    if (!Exists(dataId)) return std::nullopt;
    std::optional<std::string> bytes = ReadWholeFile(GetFullPath(dataId));
    if (!bytes) Log::Error("Error while reading from file: " + std::string(dataId));
    return bytes;
}

void DiskPersistentData::Remove(std::string_view dataId) {
    if (!IsSafeId(dataId)) return;
    if (DocumentWriter* writer = DocumentWriter::Get()) {
        writer->Erase(GetFullPath(dataId), dataId);
        return;
    }
    std::error_code ec;
    fs::remove(GetFullPath(dataId), ec);
    if (ec) Log::Error("Error while removing file: " + std::string(dataId) + ": " + ec.message());
}

bool DiskPersistentData::Exists(std::string_view dataId) {
    if (!IsSafeId(dataId)) return false;
    if (DocumentWriter* writer = DocumentWriter::Get()) {
        if (auto pending = writer->Pending(GetFullPath(dataId))) return pending->has_value();
    }
    std::error_code ec;
    return fs::exists(GetFullPath(dataId), ec);
}

}  // namespace ok
