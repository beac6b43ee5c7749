#include "app/GameSession.h"

#include "audio/AudioManager.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "economy/rewards/RewardsManager.h"
#include "engine/MainLoop.h"
#include "meta/StatsManager.h"
#include "meta/WorldProps.h"
#include "persistence/Cache.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Analytics.h"
#include "platform/AppSettings.h"
#include "platform/LocalNotifications.h"
#include "platform/Preferences.h"
#include "platform/PushNotifications.h"
#include "platform/RewardedAds.h"
#include "ui/UIManager.h"
#include "ui/settings/SettingsManager.h"

namespace ok {
namespace {

// Never destroyed by the process exit: a session still running then would tear down services
// against engine statics that may already be gone. Programs end their session themselves.
GameSession*& Slot() {
    static GameSession* session = nullptr;
    return session;
}

void PlaySlot(std::string_view slot) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot);
}

bool FirstTowerPlaced() { return StatsManager::Get().FirstTowerPlaced(); }

}  // namespace

GameSession::GameSession() { seams.showSteamCone = AppSettings::Get().developerMode; }

GameSession::~GameSession() { ResetServices(); }

GameSession& GameSession::Current() {
    GameSession*& session = Slot();
    if (session == nullptr) session = new GameSession();
    return *session;
}

bool GameSession::Running() { return Slot() != nullptr; }

void GameSession::End() {
    GameSession*& session = Slot();
    if (session == nullptr) return;
    // The scene goes first: its battle hands back what it bound while the services still stand.
    MainLoop::ResetAll();
    delete session;  // still current while its services go, so their destructors reach it
    session = nullptr;

    GameConfigManager::Reset();
    WorldProps::ClearCache();
    PersistentDataManager::Reset();
    Cache::Reset();
    Preferences::Reset();
    Analytics::Reset();
    PushNotifications::Reset();
    LocalNotifications::Reset();
    RewardedAds::Set(nullptr);
}

// In the reverse of the order they lean on each other: the interface and the sound over the
// game's documents, the coins over the balances.
void GameSession::ResetServices() {
    UIManager::Reset();
    services.audio.reset();
    services.rewards.reset();
    services.stats.reset();
    services.cards.reset();
    services.coins.reset();
    services.resources.reset();
    services.settings.reset();
}

void GameSession::StartServices() {
    if (servicesStarted_) return;
    servicesStarted_ = true;
    PersistentDataManager& data = PersistentDataManager::Get();
    SettingsManager::Get().Setup(&data.Storage());
    StatsManager::Get().Setup(&data.Storage(), nullptr);
    CardsManager::Get().SetStorage(LocalStorage());

    // The first tower the statistics remember ends the tutorial and shows the locked spots.
    hooks.firstTowerPlaced = &FirstTowerPlaced;
    hooks.hasPlacedFirstTower = &FirstTowerPlaced;
    hooks.uiSoundPlayer = &PlaySlot;
    CoinsManager::Get().SetSoundPlayer(&PlaySlot);

    IRewardedAds& ads = RewardedAds::Get();
    if (!ads.IsInitialized()) ads.Initialize("", false);
}

}  // namespace ok
