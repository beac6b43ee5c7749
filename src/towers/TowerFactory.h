#pragma once
// Builds towers: a view from the kind's pool and the kind's behaviour class around it.
#include <memory>
#include <string_view>

#include "config/Types.h"
#include "towers/TowerSpawner.h"

namespace ok {

class GameObject;
class IBulletsController;
class Tower;
class TowersController;

class TowerFactory {
public:
    // Where the kinds' templates come from; the engine's template library unless set.
    using TemplateFinder = const GameObject* (*)(std::string_view name);

    // Views made up front per kind (none for the retired kind).
    [[nodiscard]] static int PoolSize(TowerType type);

    // Remembers the collaborators and refills every kind's view pool under towersParent.
    void Init(GameObject& towersParent, IBulletsController& bulletsController, TowersController& towersController,
              TemplateFinder findTemplate = nullptr);
    // None for the retired kind, for a kind without a template, or before Init.
    [[nodiscard]] std::unique_ptr<Tower> Create(TowerType type);
    void Return(TowerType type, ok::TowerView* view);

    [[nodiscard]] TowerSpawner& Spawner() { return spawner_; }

private:
    TowerSpawner spawner_;
    IBulletsController* bulletsController_ = nullptr;
    TowersController* towersController_ = nullptr;
};

}  // namespace ok
