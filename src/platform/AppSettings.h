#pragma once
// Deployment and developer settings. Read from "settings.json" in the data folder
// (keys "server", "developer_mode", "ads_game_id", "ads_test_mode", "push_app_id", "store_page"),
// overridden by the environment:
//   OVENKEEP_SERVER          base address of the liveops service, e.g. http://127.0.0.1:8765
//   OVENKEEP_DEVELOPER_MODE  1 turns the developer mode on (replacement balance files are honoured)
#include <string>

namespace ok {

struct AppSettings {
    std::string server = "http://127.0.0.1:8765";
    bool developerMode = false;
    std::string adsGameId;     // the advert service's game id
    bool adsTestMode = true;   // the advert service's test mode
    std::string pushAppId;     // the push service's application id
    // The app's store listing, opened by the update and rating prompts.
    static constexpr const char* kStorePackage = "com.vandrelworks.ovenkeep";
    std::string storePage = std::string("https://play.google.com/store/apps/details?id=") + kStorePackage;

    static AppSettings& Get();   // loaded on first use
    static void Reload();        // re-reads file and environment (tests)
    void Save() const;           // writes "settings.json" back (developer-mode switch)
};

}  // namespace ok
