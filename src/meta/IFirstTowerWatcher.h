#pragma once
// Told by the statistics when they remember the player's first tower: the battle being played
// then opens the spots of the waves already reached.
namespace ok {

class IFirstTowerWatcher {
public:
    virtual void OnFirstTowerPlaced() = 0;

protected:
    ~IFirstTowerWatcher() = default;
};

}  // namespace ok
