#include "towers/TowerFactory.h"

#include <string>

#include "engine/GameObject.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerTypeName.h"
#include "towers/TowersRandom.h"

namespace ok {
int TowerFactory::PoolSize(TowerType type) {
    switch (type) {
        case TowerType::FastForward_Deprecated: return 0;
        case TowerType::DonutLauncher:
        case TowerType::Gatling:
        case TowerType::Maple: return 5;
        default: return 10;
    }
}

void TowerFactory::Init(GameObject& towersParent, IBulletsController& bulletsController,
                        TowersController& towersController, TemplateFinder findTemplate) {
    bulletsController_ = &bulletsController;
    towersController_ = &towersController;
    if (findTemplate == nullptr) findTemplate = &FindTowerTemplate;
    spawner_.Clear();
    for (int i = 0; i < kTowerTypeCount; ++i) {
        const auto type = static_cast<TowerType>(i);
        if (PoolSize(type) == 0) continue;
        const GameObject* prefab = findTemplate(TowerTypeName(type));
        if (prefab == nullptr) {
            Log::Error("No tower template for " + std::string(TowerTypeName(type)));
            continue;
        }
        spawner_.AddTowerType(type, *prefab, towersParent, PoolSize(type));
    }
}

std::unique_ptr<Tower> TowerFactory::Create(TowerType type) {
    if (type == TowerType::FastForward_Deprecated) return nullptr;
    ok::TowerView* view = spawner_.Spawn(type);
    if (view == nullptr) return nullptr;
    std::unique_ptr<Tower> tower;
    switch (type) {
        // The plain projectile kinds, and for now every kind without a behaviour class of its
        // own, shoot one bullet per reload.
        default:
            tower = std::make_unique<Tower>(type, *view);
            break;
    }
    if (type == TowerType::Mixer || type == TowerType::Scale || type == TowerType::Cake) {
        tower->TargetMode = TowerTargetMode::All;
    }
    return tower;
}

void TowerFactory::Return(TowerType type, ok::TowerView* view) { spawner_.Return(type, view); }

}  // namespace ok
