#pragma once
// The player's two balances: cookies of the world being played and rainbow cookies.
// Never saved by itself; CoinsManager and the battle load and save it.
#include <cstdint>

namespace ok {

class Resources {
public:
    // A world entered without a saved battle starts with at least this many cookies.
    static constexpr uint64_t StartingSoft = 100;

    static Resources& Get();
    // Back to empty balances (tests, fresh start).
    static void ResetForTests();

    uint64_t Soft = 0;
    uint64_t Hard = 0;

    void SetSoft(uint64_t value) { Soft = value; }
    void SetHard(uint64_t value) { Hard = value; }
    void AddSoft(uint64_t value);
    // A gain of rainbow cookies may make a card upgrade affordable: the cards badge is refreshed.
    void AddHard(uint64_t value);
    void SubSoft(uint64_t value);
    void SubHard(uint64_t value);

    // Soft of the given world and hard from their documents (0 when missing or unreadable).
    void LoadBalances(int worldIndex);
    // Raises the soft balance to StartingSoft when it is below.
    void ApplyStartingSoft();
};

}  // namespace ok
