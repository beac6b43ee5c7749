/*
 * Points the process-wide settings, clock, assets folder and loaded config at private test
 * versions, and puts them back on destruction. Because this state is global, only one sandbox
 * should be alive at a time.
 */
#include "config/ConfigSandbox.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "config/ConfigDocuments.h"
#include "config/CustomGameConfig.h"
#include "config/GameConfigManager.h"
#include "platform/AppSettings.h"
#include "platform/LocalClock.h"

namespace fs = std::filesystem;

namespace ok::test {

namespace {
// Binary mode keeps the bytes as given, and the stream closes on return, so a load that follows
// sees the whole file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A missing file reads as empty text, so use HasReplacement to tell the two apart.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

ConfigSandbox::ConfigSandbox(bool shipDocument)
    : previousDeveloperMode_(AppSettings::Get().developerMode),
      clock_(std::make_shared<ManualLocalTimeProvider>(1'600'000'000, 0)) {
    // The process id separates test programs running side by side, and the counter separates
    // sandboxes within one of them.
    static std::atomic<int> counter{0};
    assets_ = fs::temp_directory_path() /
              ("ovenkeep-config-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(assets_);
    fs::create_directories(assets_);
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // below.
    if (const char* env = std::getenv("OVENKEEP_ASSETS_DIR")) previousAssetsEnv_ = env;
    ::setenv("OVENKEEP_ASSETS_DIR", assets_.c_str(), 1);
    if (shipDocument) ShipDocument(Text(ValidDocument("Shipped")));
    AppSettings::Get().developerMode = false;
    LocalClock::Set(clock_);
    GameConfigManager::Reset();
}

ConfigSandbox::~ConfigSandbox() {
    GameConfigManager::Reset();
    LocalClock::Set(nullptr);
    AppSettings::Get().developerMode = previousDeveloperMode_;
    if (previousAssetsEnv_) {
        ::setenv("OVENKEEP_ASSETS_DIR", previousAssetsEnv_->c_str(), 1);
    } else {
        ::unsetenv("OVENKEEP_ASSETS_DIR");
    }
    // The error code form keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(assets_, ec);
}

void ConfigSandbox::ShipDocument(const std::string& text) const { WriteText(assets_ / "game_config.json", text); }

void ConfigSandbox::RemoveShippedDocument() const {
    std::error_code ec;
    fs::remove(assets_ / "game_config.json", ec);
}

void ConfigSandbox::SetDeveloperMode(bool on) const { AppSettings::Get().developerMode = on; }

void ConfigSandbox::WriteReplacement(const std::string& text) const {
    WriteText(data_.File(CustomGameConfig::FileName), text);
}

bool ConfigSandbox::HasReplacement() const { return data_.Exists(CustomGameConfig::FileName); }

std::string ConfigSandbox::ReadReplacement() const { return ReadText(data_.File(CustomGameConfig::FileName)); }

}  // namespace ok::test
