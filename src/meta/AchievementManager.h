#pragma once
// The twelve repeatable achievements: bronze, silver and gold goals for cleared waves, watched
// adverts, kills and opened chests. Each pays rainbow cookies when claimed and starts again at
// zero; progress past the goal is not kept. Saved in "achdata" by title.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

class LocalStorage;

enum class AchievementType : std::int32_t { CompleteWave = 0, WatchVideo = 1, KillEnemy = 2, OpenChest = 3 };
inline constexpr int kAchievementTypeCount = 4;

class AchievementManager {
public:
    static constexpr std::string_view DataFilename = "achdata";

    struct Achievement {
        std::string title;
        std::string descriptionVerb;
        std::string descriptionNoun;
        std::uint64_t reward = 0;  // rainbow cookies
        int currentProgression = 0;
        int maxProgression = 1;
        bool unlocked = false;  // the goal was reached and the reward not yet taken
        AchievementType type = AchievementType::CompleteWave;
        int spriteIndex = 0;
    };

    static AchievementManager& Get();
    // A fresh manager (a new process, tests).
    static void Fresh();

    // The table, built once; a second call keeps what is counted.
    void Init();
    void SetStorage(LocalStorage* storage) { localStorage = storage; }
    void Load();
    void Save();

    // One more of that kind for its three tiers; a kind the game does not know is logged.
    void IncrementAchievement(AchievementType type);
    void IncrementAchievementProgress(std::string_view title);
    // Every frame: goals just reached become claimable. True while any waits to be claimed.
    bool UpdateAchievements();
    [[nodiscard]] bool AnyUnlocked() const;

    // The reward of a reached achievement, which starts again at zero (saved); nothing when the
    // index is unknown or its goal is not reached (a second tap, a stale tile).
    std::optional<std::uint64_t> ClaimReward(std::size_t index);
    // Every achievement back to zero.
    void Reset();

    [[nodiscard]] const std::vector<Achievement>& Achievements() const { return achievements; }
    // "Kill 500 Enemies".
    [[nodiscard]] static std::string Description(const Achievement& achievement);
    [[nodiscard]] static bool Claimable(const Achievement& a) { return a.unlocked; }

private:
    Achievement* Find(std::string_view title);

    std::vector<Achievement> achievements;
    LocalStorage* localStorage = nullptr;
    bool initialized = false;
};

}  // namespace ok
