#pragma once
// Everything a config test touches, made private to the test: a fresh data folder (where the
// replacement file lives), a folder of shipped content holding the test's own "game_config.json",
// the developer-mode setting, a local clock fixed at UTC, and a log capture. All are put back
// when the sandbox goes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"

namespace ok::test {

class ConfigSandbox {
public:
    // Ships ValidDocument("Shipped") unless told to ship nothing.
    explicit ConfigSandbox(bool shipDocument = true);
    ~ConfigSandbox();
    ConfigSandbox(const ConfigSandbox&) = delete;
    ConfigSandbox& operator=(const ConfigSandbox&) = delete;

    void ShipDocument(const std::string& text) const;
    void RemoveShippedDocument() const;
    void SetDeveloperMode(bool on) const;

    // The replacement file in the data folder.
    void WriteReplacement(const std::string& text) const;
    bool HasReplacement() const;
    std::string ReadReplacement() const;

    const TempDataFolder& Data() const { return data_; }
    LogCapture& Logs() { return log_; }
    ManualLocalTimeProvider& Clock() { return *clock_; }

private:
    TempDataFolder data_;
    std::filesystem::path assets_;
    std::optional<std::string> previousAssetsEnv_;
    bool previousDeveloperMode_;
    std::shared_ptr<ManualLocalTimeProvider> clock_;
    LogCapture log_;
};

}  // namespace ok::test
