/*
 * Builds the settings in layers: the defaults in AppSettings, then the JSON file, then the
 * environment, so the later source wins. Get loads them once and hands out the shared object,
 * while Save writes its current values back as a whole new file.
 */
#include "platform/AppSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr const char* kFileName = "settings.json";

AppSettings LoadSettings() {
    AppSettings s;
    if (auto text = ReadWholeFile(DataFolder::Path() / kFileName)) {
        // With exceptions off, malformed text gives a discarded value, which is_object() rejects
        // together with valid JSON of another kind.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            // Each key is taken only if it has the expected type; a missing or mistyped one keeps
            // its default without affecting the others.
            if (auto it = j.find("server"); it != j.end() && it->is_string()) s.server = it->get<std::string>();
            if (auto it = j.find("developer_mode"); it != j.end() && it->is_boolean()) s.developerMode = it->get<bool>();
            if (auto it = j.find("ads_game_id"); it != j.end() && it->is_string()) s.adsGameId = it->get<std::string>();
            if (auto it = j.find("ads_test_mode"); it != j.end() && it->is_boolean()) s.adsTestMode = it->get<bool>();
            if (auto it = j.find("push_app_id"); it != j.end() && it->is_string()) s.pushAppId = it->get<std::string>();
            if (auto it = j.find("store_page"); it != j.end() && it->is_string()) s.storePage = it->get<std::string>();
        } else {
            Log::Warning("Ignoring unreadable settings.json");
        }
    }
    if (const char* server = std::getenv("OVENKEEP_SERVER"); server && *server) s.server = server;
    // A non-empty value other than "1" turns the mode off, even when the file turned it on.
    if (const char* dev = std::getenv("OVENKEEP_DEVELOPER_MODE"); dev && *dev) s.developerMode = std::string(dev) == "1";
    while (!s.server.empty() && s.server.back() == '/') s.server.pop_back();
    return s;
}
}  // namespace

AppSettings& AppSettings::Get() {
    static AppSettings settings = LoadSettings();
    return settings;
}

// Assigns into the existing object, so references obtained from Get stay valid and see the new
// values.
void AppSettings::Reload() { Get() = LoadSettings(); }

void AppSettings::Save() const {
    nlohmann::json j{{"server", server},
                     {"developer_mode", developerMode},
                     {"ads_game_id", adsGameId},
                     {"ads_test_mode", adsTestMode},
                     {"push_app_id", pushAppId},
                     {"store_page", storePage}};
    std::string error;
    if (!WriteFileAtomic(DataFolder::Path() / kFileName, j.dump(2), &error))
        Log::Error("Couldn't save settings.json: " + error);
}

}  // namespace ok
