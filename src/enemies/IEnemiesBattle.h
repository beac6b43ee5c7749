#pragma once
// What the enemies ask of the battle around them: the recipe's shield, the wave's expected
// kill count, and the sounds, flashes and shakes that tell the player what happened. The
// battle implements it; tests use a small fake.
#include <string_view>

namespace ok {

class IEnemiesBattle {
public:
    virtual ~IEnemiesBattle() = default;

    // Charges of recipe protection left (each one absorbs one arriving enemy).
    [[nodiscard]] virtual int GetRecipeProtection() const = 0;
    virtual void SetRecipeProtection(int mode) = 0;
    // An enemy the wave did not schedule (a boss's minion) is expected to die too.
    virtual void IncreaseTotalEnemyCount() = 0;
    // Some popup holds the game still; animation-driven behaviours wait for it.
    [[nodiscard]] virtual bool UIShouldPauseGame() const = 0;

    // Named slots of the sound library.
    virtual void PlaySound(std::string_view slot, bool highPriority) = 0;
    // The shield took a hit: red edge flash and a shake of the camera.
    virtual void OnRecipeProtectionAbsorbed() = 0;
};

}  // namespace ok
