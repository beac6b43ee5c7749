#include "app/GameSession.h"

#include "audio/AudioManager.h"
#include "config/GameConfigManager.h"
#include "core/Session.h"
#include "engine/MainLoop.h"
#include "meta/WorldProps.h"
#include "persistence/Cache.h"
#include "persistence/DocumentWriter.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Analytics.h"
#include "platform/LocalNotifications.h"
#include "platform/Preferences.h"
#include "platform/PushNotifications.h"
#include "platform/RewardedAds.h"
#include "ui/UIManager.h"

namespace ok {

bool GameSession::Running() { return Session::Running(); }

void GameSession::End() {
    if (!Session::Running()) return;
    // The scene goes first: its battle hands back what it bound while the services still stand.
    MainLoop::ResetAll();
    // The interface and the sound lean on the game's documents and go before them; the rest
    // go newest first.
    UIManager::Reset();
    AudioManager::Reset();
    Session::End();

    GameConfigManager::Reset();
    WorldProps::ClearCache();
    PersistentDataManager::Reset();
    Cache::Reset();
    // Whatever the session saved is on disk before the next one reads the files.
    DocumentWriter::FlushAll();
    Preferences::Reset();
    Analytics::Reset();
    PushNotifications::Reset();
    LocalNotifications::Reset();
    RewardedAds::Set(nullptr);
}

}  // namespace ok
