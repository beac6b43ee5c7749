#pragma once
// A store of whole byte documents under string ids. The game's documents are small JSON files;
// the picture cache keeps downloaded images through the same interface.
#include <optional>
#include <string>
#include <string_view>

namespace ok {

class IPersistentData {
public:
    virtual ~IPersistentData() = default;

    // Replaces the whole document. False (and logged) when it could not be written; the previous
    // content is then still there.
    virtual bool Save(std::string_view dataId, std::string_view data) = 0;
    // None when there is no such document or it cannot be read.
    virtual std::optional<std::string> Load(std::string_view dataId) = 0;
    // Removing a document that does not exist is not an error.
    virtual void Remove(std::string_view dataId) = 0;
    virtual bool Exists(std::string_view dataId) = 0;
};

}  // namespace ok
