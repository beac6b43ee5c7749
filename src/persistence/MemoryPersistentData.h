#pragma once
// Documents kept in memory, under the same ids and with the same answers as on disk. Nothing
// survives the process: this is the balance simulator's store, never a player's.
#include <map>
#include <string>

#include "persistence/IPersistentData.h"

namespace ok {

class MemoryPersistentData : public IPersistentData {
public:
    bool Save(std::string_view dataId, std::string_view data) override;
    std::optional<std::string> Load(std::string_view dataId) override;
    void Remove(std::string_view dataId) override;
    bool Exists(std::string_view dataId) override;

private:
    std::map<std::string, std::string, std::less<>> documents_;
};

}  // namespace ok
