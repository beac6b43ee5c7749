/*
 * Connects the session's services to each other, once. Start hands the storages to the settings,
 * statistics and cards, then installs small functions as hooks, so the tutorial, tower spots,
 * sounds and kill rewards can reach other services without holding them. The secure clock and the
 * advert service come last.
 */
#include "battle/SessionServices.h"

#include <string_view>

#include "audio/AudioManager.h"
#include "battle/ChestGrants.h"
#include "battle/WaveProgress.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardsManager.h"
#include "config/HttpRequest.h"
#include "core/SessionValue.h"
#include "economy/CardsPurse.h"
#include "economy/CoinsManager.h"
#include "enemies/KillReward.h"
#include "meta/EventManager.h"
#include "meta/StatsManager.h"
#include "meta/WorldSetup.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "platform/RewardedAds.h"
#include "time/SecureTimeProvider.h"
#include "towers/TowerSpot.h"
#include "ui/UiSound.h"
#include "ui/challenges/LoginStreakPanel.h"
#include "ui/settings/SettingsManager.h"

namespace ok {
namespace {

// Kept as a session value, so the flag has the same lifetime as the session whose wiring it
// records.
bool& StartedFlag() {
    static SessionValue<bool> value{false};
    return *value;
}

void PlaySlot(std::string_view slot) {
    // The manager is looked up at each sound, so there may be none yet when the hook is installed;
    // without one the sound is skipped.
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot);
}

// Asks the statistics at each call, so the hooks see a first tower placed after Start.
bool FirstTowerPlaced() { return StatsManager::Get().FirstTowerPlaced(); }

double EventEarnings(uint64_t reward) { return EventManager::Get().GetEarningsBoostExact(reward); }

}  // namespace

bool SessionServices::Started() { return StartedFlag(); }

void SessionServices::Start() {
    if (StartedFlag()) return;
    // Set before the work begins, so a call to Start from within the wiring returns at once.
    StartedFlag() = true;
    PersistentDataManager& data = PersistentDataManager::Get();
    SettingsManager::Get().Setup(&data.Storage());
    StatsManager::Get().Setup(&data.Storage(), nullptr);
    CardsManager::Get().SetStorage(LocalStorage());
    CardsManager::purse() = &CardsPurse::Shared();
    WaveProgress::grantChest() = &ChestGrants::GrantClaimedChest;
    LoginStreakPanel::grantChest() = [](ChestType chest) {
        // The world is read when the chest is granted, not when the hook is installed.
        ChestGrants::Grant(chest, WorldSetup::World(), ChestSource::ChallengesPanel);
    };

    // The first tower the statistics remember ends the tutorial and shows the locked spots.
    TutorialManager::firstTowerPlaced() = &FirstTowerPlaced;
    TowerSpot::hasPlacedFirstTower() = &FirstTowerPlaced;
    UiSound::SetPlayer(&PlaySlot);
    CoinsManager::Get().SetSoundPlayer(&PlaySlot);
    // Every kill's reward passes the running special event.
    KillReward::earningsBoost() = &EventEarnings;

    // The session's secure clock asks the time server once here; scene reloads keep its anchor.
    SecureTimeProvider::Init(HttpRequest{});

    IRewardedAds& ads = RewardedAds::Get();
    // The advert service may already be running, and then it is left as it is.
    if (!ads.IsInitialized()) ads.Initialize("", false);
}

}  // namespace ok
