/*
 * Stores pictures on disk through one shared instance. Each lookup or save turns the file id into
 * an MD5 digest, then Base64, then a file name, so the same id leads to the same file.
 */
#include "persistence/Cache.h"

#include <algorithm>
#include <memory>

#include "platform/Hash.h"

namespace ok {

namespace {
std::unique_ptr<Cache>& Instance() {
    static std::unique_ptr<Cache> instance;
    return instance;
}
}  // namespace

Cache& Cache::Get() {
    if (!Instance()) Instance() = std::make_unique<Cache>();
    return *Instance();
}

// Destroys the instance, so a reference from an earlier Get() must not be used afterwards.
void Cache::Reset() { Instance().reset(); }

DiskPersistentData& Cache::Storage() {
    // The folder is made on first use, not at start-up: most runs never download a picture.
    if (!storage_) storage_.emplace(std::string(SubPath));
    return *storage_;
}

bool Cache::HasFile(std::string_view fileId) { return Storage().Exists(FileNameOf(fileId)); }

bool Cache::AddFile(std::string_view fileId, std::string_view data) { return Storage().Save(FileNameOf(fileId), data); }

std::optional<std::string> Cache::GetData(std::string_view fileId) { return Storage().Load(FileNameOf(fileId)); }

std::string Cache::FileNameOf(std::string_view fileId) {
    std::string name = GetStableHash(fileId);
    // Standard Base64 has no "_" of its own, so different hashes still get different names.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::string Cache::GetStableHash(std::string_view data) {
    auto digest = Md5(data);
    // The length is passed explicitly because a digest may contain zero bytes.
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace ok
