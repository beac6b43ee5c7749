#pragma once
// Every cupcake of a world raises that world's earnings by one percent.
namespace ok {

class WorldManager;

class RewardHelper {
public:
    // The battle hands over the world manager when it creates it; null forgets it (scene
    // teardown, tests).
    static void Init(const WorldManager* worldManager);
    // The world manager of the battle being played, or nullptr.
    static const WorldManager*& worldManager();
    // 1 + 0.01 × cupcakes of the world being played; 1 before Init.
    static float GetRewardMultiplier();
};

}  // namespace ok
