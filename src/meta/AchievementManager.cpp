/*
 * Counts progress towards a fixed table of goals and hands out a reward for each one reached. Load
 * builds the table and lays saved progress over it, the increment methods raise counts,
 * UpdateAchievements marks full ones as unlocked, and ClaimReward returns the reward and starts
 * that goal again. Claiming and resetting save at once, while plain increments stay in memory
 * until something calls Save.
 */
#include "meta/AchievementManager.h"

#include <algorithm>
#include <memory>

#include "core/NumberFormatter.h"
#include "core/SessionSlot.h"
#include "persistence/LocalStorage.h"
#include "persistence/records/AchievementsDataV1.h"
#include "platform/Log.h"

namespace ok {
namespace {

// Returns the owning pointer itself, not the manager, so that Fresh can replace the object. The
// manager is created on first use.
std::unique_ptr<AchievementManager>& Instance() {
    static SessionSlot<AchievementManager> slot;
    auto& manager = *slot;
    if (!manager) manager = std::make_unique<AchievementManager>();
    return manager;
}

struct Row {
    const char* title;
    const char* verb;
    const char* noun;
    int spriteIndex;
    int goal;
    std::uint64_t reward;
    AchievementType type;
};

// Creation, display and save order.
constexpr Row kTable[] = {
    {"Bronze Survivor", "Complete", "Waves", 0, 25, 3, AchievementType::CompleteWave},
    {"Bronze Watcher", "Watch", "Videos", 3, 5, 10, AchievementType::WatchVideo},
    {"Bronze Killer", "Kill", "Enemies", 6, 500, 2, AchievementType::KillEnemy},
    {"Bronze Opener", "Open", "Chests", 9, 3, 10, AchievementType::OpenChest},
    {"Silver Survivor", "Complete", "Waves", 1, 100, 10, AchievementType::CompleteWave},
    {"Silver Watcher", "Watch", "Videos", 4, 20, 20, AchievementType::WatchVideo},
    {"Silver Killer", "Kill", "Enemies", 7, 2500, 8, AchievementType::KillEnemy},
    {"Silver Opener", "Open", "Chests", 10, 5, 15, AchievementType::OpenChest},
    {"Gold Survivor", "Complete", "Waves", 2, 250, 25, AchievementType::CompleteWave},
    {"Gold Watcher", "Watch", "Videos", 5, 50, 30, AchievementType::WatchVideo},
    {"Gold Killer", "Kill", "Enemies", 8, 10000, 20, AchievementType::KillEnemy},
    {"Gold Opener", "Open", "Chests", 11, 10, 20, AchievementType::OpenChest},
};

// Stops at the goal: with a goal of 500, 499 becomes 500 and then stays there. UpdateAchievements
// tests for equality and depends on this.
void Advance(AchievementManager::Achievement& achievement) {
    achievement.currentProgression = std::clamp(achievement.currentProgression + 1, 0, achievement.maxProgression);
}

}  // namespace

AchievementManager& AchievementManager::Get() { return *Instance(); }

// References obtained earlier from Get are left dangling. The new manager has no storage until
// SetStorage is called and does not save the old one's progress.
void AchievementManager::Fresh() { Instance() = std::make_unique<AchievementManager>(); }

void AchievementManager::Init() {
    if (initialized) return;
    initialized = true;
    achievements.clear();
    achievements.reserve(std::size(kTable));
    for (const Row& row : kTable) {
        achievements.push_back({row.title, row.verb, row.noun, row.reward, 0, row.goal, false, row.type, row.spriteIndex});
    }
}

// Call this before counting starts, since saved values replace the current ones. Without storage
// or saved data the table keeps the counts it has.
void AchievementManager::Load() {
    Init();
    if (localStorage == nullptr) return;
    const std::optional<AchievementsDataV1> data = localStorage->Load<AchievementsDataV1>(DataFilename);
    if (!data) return;
    for (const AchievementsDataV1::AchievementData& entry : data->achievements) {
        Achievement* achievement = Find(entry.name);
        // Entries are matched by title, so a saved title that is not in the table is skipped, and
        // a table row without a saved entry keeps its values.
        if (achievement == nullptr) continue;
        // Keeps the count within the goal even if the saved number is negative or larger than the
        // goal in the table.
        achievement->currentProgression = std::clamp(entry.currentProgression, 0, achievement->maxProgression);
        achievement->unlocked = entry.unlocked;
    }
}

void AchievementManager::Save() {
    // Before Init the list is empty, and saving it would replace stored progress with nothing.
    if (localStorage == nullptr || !initialized) return;
    AchievementsDataV1 data;
    data.achievements.reserve(achievements.size());
    for (const Achievement& a : achievements) data.achievements.push_back({a.title, a.currentProgression, a.unlocked});
    localStorage->Save(DataFilename, data);
}

void AchievementManager::IncrementAchievement(AchievementType type) {
    // An enum with a fixed underlying type can hold any int32 value through a cast, so the range
    // is checked first.
    const auto raw = static_cast<int>(type);
    if (raw < 0 || raw >= kAchievementTypeCount) {
        Log::Error("Error incrementing an achievement type that doesn't exist");
        return;
    }
    Init();
    for (Achievement& achievement : achievements) {
        // One event moves every tier of its kind separately. A kill counts towards 500, 2500 and
        // 10000 at once, and claiming the bronze goal leaves the silver and gold counts alone.
        if (achievement.type == type) Advance(achievement);
    }
}

// Advances a single row rather than a whole kind; an unknown title is ignored without a log
// message.
void AchievementManager::IncrementAchievementProgress(std::string_view title) {
    Init();
    if (Achievement* achievement = Find(title)) Advance(*achievement);
}

bool AchievementManager::UpdateAchievements() {
    for (Achievement& achievement : achievements) {
        // Once set, the flag stays until ClaimReward or Reset clears it, or Load overwrites it.
        if (!achievement.unlocked && achievement.currentProgression == achievement.maxProgression) achievement.unlocked = true;
    }
    return AnyUnlocked();
}

bool AchievementManager::AnyUnlocked() const {
    return std::any_of(achievements.begin(), achievements.end(), [](const Achievement& a) { return a.unlocked; });
}

// The index is the position in Achievements(), which follows kTable. For index 2 with 500 kills
// and the flag set, this returns 2; a second call returns nothing because the flag is already
// cleared. The reward is only returned, so adding it to a balance is up to the caller.
std::optional<std::uint64_t> AchievementManager::ClaimReward(std::size_t index) {
    if (index >= achievements.size() || !achievements[index].unlocked) return std::nullopt;
    Achievement& achievement = achievements[index];
    achievement.currentProgression = 0;
    achievement.unlocked = false;
    Save();
    return achievement.reward;
}

// Rewards reached but not yet claimed are dropped as well. Before Init this changes and saves
// nothing.
void AchievementManager::Reset() {
    for (Achievement& achievement : achievements) {
        achievement.currentProgression = 0;
        achievement.unlocked = false;
    }
    Save();
}

std::string AchievementManager::Description(const Achievement& achievement) {
    return achievement.descriptionVerb + " " + NumberFormatter::Format(static_cast<std::uint64_t>(achievement.maxProgression)) +
           " " + achievement.descriptionNoun;
}

// Needs an exact title match. The pointer stays valid because the list is filled once, in Init,
// and never grows afterwards.
AchievementManager::Achievement* AchievementManager::Find(std::string_view title) {
    const auto it = std::find_if(achievements.begin(), achievements.end(), [title](const Achievement& a) { return a.title == title; });
    return it != achievements.end() ? &*it : nullptr;
}

}  // namespace ok
