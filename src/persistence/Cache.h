#pragma once
// Downloaded pictures, kept under "cache/images" by a hash of their address so a picture is
// fetched once. The hash is Base64 and may hold "/", which a file name cannot: the file is named
// with "_" in its place. (Older builds failed to store such pictures; they are fetched once more.)
#include <optional>
#include <string>
#include <string_view>

#include "persistence/DiskPersistentData.h"

namespace ok {

class Cache {
public:
    static constexpr std::string_view SubPath = "cache/images";

    static Cache& Get();
    // Forgets the instance; the next Get() opens the cache in the current data folder.
    static void Reset();

    bool HasFile(std::string_view fileId);
    // False when the picture could not be stored (already logged).
    bool AddFile(std::string_view fileId, std::string_view data);
    std::optional<std::string> GetData(std::string_view fileId);

    // Base64 of the MD5 digest of the id's UTF-8 bytes.
    static std::string GetStableHash(std::string_view data);
    // The hash as a file name: "_" for "/".
    static std::string FileNameOf(std::string_view fileId);

private:
    DiskPersistentData& Storage();

    std::optional<DiskPersistentData> storage_;
};

}  // namespace ok
