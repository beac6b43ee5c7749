#pragma once
// The eight daily challenges: small goals that pay cupcakes or rainbow cookies once each and
// all start afresh with the day's reset (decided by the challenges' timer on the server's
// clock). Saved in "challengesdata" by title.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/DailyRewardItem.h"

namespace ok {

class LocalStorage;

class ChallengesManager {
public:
    static constexpr std::string_view DataFilename = "challengesdata";

    // The titles the game counts by.
    static constexpr std::string_view OpenTheGame = "OPEN THE GAME";
    static constexpr std::string_view CatchDrones = "CATCH 3 DRONES";
    static constexpr std::string_view OpenDroneChest = "OPEN 1 DRONE CHEST";
    static constexpr std::string_view CompleteWaves = "COMPLETE 10 WAVES";
    static constexpr std::string_view KillEnemies = "KILL 250 ENEMIES";
    static constexpr std::string_view SuperchargeTowers = "SUPERCHARGE 2 TIMES";
    static constexpr std::string_view UpgradeCard = "UPGRADE 1 CARD";
    static constexpr std::string_view UpgradeTowers = "UPGRADE TOWERS 20 TIMES";

    using Reward = DailyRewardItem;

    struct Challenge {
        std::string title;
        Reward reward;
        int currentProgression = 0;
        int maxProgression = 1;
        bool unlocked = false;  // the goal was reached today
        bool claimed = false;   // and its reward taken
    };

    static ChallengesManager& Get();
    // A fresh manager (a new process, tests).
    static void Fresh();

    // The table, built once; a second call keeps what is counted.
    void Init();
    void SetStorage(LocalStorage* storage) { localStorage = storage; }
    void Load();
    void Save();

    void IncrementChallengesProgress(std::string_view title);
    // Every frame: goals just reached become unlocked. True while any waits to be claimed.
    bool UpdateChallenges();
    [[nodiscard]] bool AnyClaimable() const;

    // Marks a reached, unclaimed challenge claimed (saved) and hands back its reward for the
    // caller to pay; nothing for an unknown index, a goal not reached or a reward already taken.
    std::optional<Reward> ClaimReward(std::size_t index);
    // The day's reset: every challenge back to zero, unclaimed, saved.
    void Reset();

    [[nodiscard]] const std::vector<Challenge>& Challenges() const { return challenges; }
    [[nodiscard]] int ClaimedCount() const;
    [[nodiscard]] static bool Claimable(const Challenge& c) { return c.unlocked && !c.claimed; }

private:
    Challenge* Find(std::string_view title);

    std::vector<Challenge> challenges;
    LocalStorage* localStorage = nullptr;
    bool initialized = false;
};

}  // namespace ok
