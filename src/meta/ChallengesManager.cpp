/*
 * Counts progress towards a fixed table of goals and hands out the reward of a reached goal once
 * until the next reset. IncrementChallengesProgress raises a counter, UpdateChallenges turns a
 * full counter into an unlocked goal, and ClaimReward takes the reward of an unlocked one.
 * SetStorage has to come before Load for saved progress to return. Counting and unlocking write
 * nothing themselves; Save does, and ClaimReward and Reset call it.
 */
#include "meta/ChallengesManager.h"

#include <algorithm>
#include <memory>

#include "core/SessionSlot.h"
#include "persistence/LocalStorage.h"
#include "persistence/records/ChallengesDataV1.h"

namespace ok {
namespace {

std::unique_ptr<ChallengesManager>& Instance() {
    static SessionSlot<ChallengesManager> slot;
    auto& manager = *slot;
    if (!manager) manager = std::make_unique<ChallengesManager>();
    return manager;
}

constexpr ChallengesManager::Reward kCupcakes{ItemType::Cupcakes, 0, 5};
constexpr ChallengesManager::Reward kRainbowCookies{ItemType::HardCurrency, 0, 10};

// The title doubles as the key in the save, so renaming one drops the progress stored under its
// old name.
struct Row {
    std::string_view title;
    int goal;
    ChallengesManager::Reward reward;
};

// Creation, display and save order.
constexpr Row kTable[] = {
    {ChallengesManager::OpenTheGame, 1, kCupcakes},
    {ChallengesManager::CatchDrones, 3, kCupcakes},
    {ChallengesManager::OpenDroneChest, 1, kRainbowCookies},
    {ChallengesManager::CompleteWaves, 10, kRainbowCookies},
    {ChallengesManager::KillEnemies, 250, kCupcakes},
    {ChallengesManager::SuperchargeTowers, 2, kRainbowCookies},
    {ChallengesManager::UpgradeCard, 1, kCupcakes},
    {ChallengesManager::UpgradeTowers, 20, kRainbowCookies},
};

}  // namespace

ChallengesManager& ChallengesManager::Get() { return *Instance(); }

// Destroys the old manager, so references from an earlier Get() dangle. The new one has no storage
// until SetStorage is called.
void ChallengesManager::Fresh() { Instance() = std::make_unique<ChallengesManager>(); }

void ChallengesManager::Init() {
    if (initialized) return;
    initialized = true;
    challenges.clear();
    challenges.reserve(std::size(kTable));
    for (const Row& row : kTable) challenges.push_back({std::string(row.title), row.reward, 0, row.goal, false, false});
}

void ChallengesManager::Load() {
    // The rows must exist first, because saved entries are matched to them by title. A row without
    // a saved entry keeps its values.
    Init();
    if (localStorage == nullptr) return;
    const std::optional<ChallengesDataV1> data = localStorage->Load<ChallengesDataV1>(DataFilename);
    if (!data) return;
    for (const ChallengesDataV1::ChallengeData& entry : data->challenges) {
        Challenge* challenge = Find(entry.name);
        if (challenge == nullptr) continue;
        // The goal comes from the table, not the save: a stored 400 against a goal of 250 becomes
        // 250, and a negative count becomes 0.
        challenge->currentProgression = std::clamp(entry.currentProgression, 0, challenge->maxProgression);
        challenge->unlocked = entry.unlocked;
        challenge->claimed = entry.claimed;
    }
}

void ChallengesManager::Save() {
    // Before Init the list is empty, and writing it would replace the stored progress with
    // nothing.
    if (localStorage == nullptr || !initialized) return;
    ChallengesDataV1 data;
    data.challenges.reserve(challenges.size());
    for (const Challenge& c : challenges) data.challenges.push_back({c.title, c.currentProgression, c.unlocked, c.claimed});
    localStorage->Save(DataFilename, data);
}

void ChallengesManager::IncrementChallengesProgress(std::string_view title) {
    Init();
    if (Challenge* challenge = Find(title)) {
        // Stops at the goal, which UpdateChallenges relies on when it tests for equality: at 250
        // of 250 another kill leaves 250.
        challenge->currentProgression = std::clamp(challenge->currentProgression + 1, 0, challenge->maxProgression);
    }
}

bool ChallengesManager::UpdateChallenges() {
    for (Challenge& challenge : challenges) {
        if (!challenge.unlocked && challenge.currentProgression == challenge.maxProgression) challenge.unlocked = true;
    }
    return AnyClaimable();
}

bool ChallengesManager::AnyClaimable() const {
    return std::any_of(challenges.begin(), challenges.end(), [](const Challenge& c) { return Claimable(c); });
}

std::optional<ChallengesManager::Reward> ChallengesManager::ClaimReward(std::size_t index) {
    if (index >= challenges.size() || !Claimable(challenges[index])) return std::nullopt;
    Challenge& challenge = challenges[index];
    // Marked and saved before the reward is handed back, so a second call for the same index gets
    // nothing.
    challenge.claimed = true;
    Save();
    return challenge.reward;
}

void ChallengesManager::Reset() {
    Init();
    for (Challenge& challenge : challenges) {
        challenge.currentProgression = 0;
        challenge.unlocked = false;
        challenge.claimed = false;
    }
    Save();
}

int ChallengesManager::ClaimedCount() const {
    return static_cast<int>(std::count_if(challenges.begin(), challenges.end(), [](const Challenge& c) { return c.claimed; }));
}

ChallengesManager::Challenge* ChallengesManager::Find(std::string_view title) {
    const auto it = std::find_if(challenges.begin(), challenges.end(), [title](const Challenge& c) { return c.title == title; });
    // Points into the vector, so it holds only until the list is rebuilt.
    return it != challenges.end() ? &*it : nullptr;
}

}  // namespace ok
