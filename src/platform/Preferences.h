#pragma once
// The integer key-value preference store ("Rate Game", "ShowBuyTower", ...). Changes live in
// memory until Save(), which writes "preferences.json" in the data folder in one atomic step.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ok {

class Preferences {
public:
    // Loaded from the data folder on first use.
    static Preferences& Get();
    // Drops the instance; the next Get() reads the (possibly different) data folder afresh.
    static void Reset();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when something changed since the last save; false when the write failed.
    bool Save();

private:
    Preferences();
    void Load();

    mutable std::mutex mutex_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;

    static std::unique_ptr<Preferences>& Instance();
};

}  // namespace ok
