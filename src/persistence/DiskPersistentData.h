#pragma once
// One file per document id, in the data folder or a sub-folder of it. The id is the file name.
#include <filesystem>
#include <string>

#include "persistence/IPersistentData.h"

namespace ok {

class DiskPersistentData : public IPersistentData {
public:
    // Documents straight in the data folder; creates nothing.
    DiskPersistentData() = default;
    // Documents in <data folder>/<subPath>, created here when missing.
    explicit DiskPersistentData(std::string subPath);

    bool Save(std::string_view dataId, std::string_view data) override;
    std::optional<std::string> Load(std::string_view dataId) override;
    void Remove(std::string_view dataId) override;
    bool Exists(std::string_view dataId) override;

    std::filesystem::path GetFullPath(std::string_view dataId) const;
    const std::string& SubPath() const { return subPath; }

private:
    std::string subPath;
};

}  // namespace ok
