#pragma once
// What the fuzz targets share: a quiet log, saved documents kept in memory, and a way to stop
// with a message that libFuzzer (or the replay driver) reports as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/IPersistentData.h"
#include "platform/Log.h"

namespace ok::fuzz {

// Called once per process before the first input: a fuzzer runs millions of inputs and the log
// would otherwise dominate the time.
inline void QuietLog() {
    static const bool done = [] {
        Log::SetQuiet(true);
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// Documents in memory, so a target runs at the speed of the parser rather than of the disk.
class MemoryPersistentData : public IPersistentData {
public:
    bool Save(std::string_view dataId, std::string_view data) override {
        files_[std::string(dataId)] = std::string(data);
        return true;
    }
    std::optional<std::string> Load(std::string_view dataId) override {
        auto it = files_.find(std::string(dataId));
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    void Remove(std::string_view dataId) override { files_.erase(std::string(dataId)); }
    bool Exists(std::string_view dataId) override { return files_.contains(std::string(dataId)); }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace ok::fuzz
