#include "towers/TowerFactory.h"

#include <string>

#include "engine/GameObject.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerTypeName.h"
#include "towers/TowersController.h"
#include "towers/TowersRandom.h"
#include "towers/kinds/CakeTower.h"
#include "towers/kinds/CatapultTower.h"
#include "towers/kinds/DonutLauncher.h"
#include "towers/kinds/MapleTower.h"
#include "towers/kinds/MixerTower.h"
#include "towers/kinds/RollingPinLauncherTower.h"
#include "towers/kinds/ScaleTower.h"
#include "towers/kinds/SteamBlasterTower.h"
#include "towers/kinds/ToasterTower.h"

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
    // Kinds that shoot need somewhere to send bullets; before Init there is none.
    if (bulletsController_ == nullptr || towersController_ == nullptr) {
        spawner_.Return(type, view);
        return nullptr;
    }
    IBulletsController& bullets = *bulletsController_;
    ITowersController& towers = *towersController_;
    switch (type) {
        case TowerType::Catapult: return std::make_unique<CatapultTower>(*view, bullets, towers);
        case TowerType::RollingPinLauncher: return std::make_unique<RollingPinLauncherTower>(*view, bullets, towers);
        case TowerType::Mixer: return std::make_unique<MixerTower>(*view, towers);
        case TowerType::SteamBlaster: return std::make_unique<SteamBlasterTower>(*view, towers);
        case TowerType::Scale: return std::make_unique<ScaleTower>(*view, towers);
        case TowerType::Toaster: return std::make_unique<ToasterTower>(*view, bullets, towers);
        case TowerType::DonutLauncher: return std::make_unique<DonutLauncher>(*view, bullets, towers);
        case TowerType::Cake: return std::make_unique<CakeTower>(*view, towers);
        case TowerType::Maple: return std::make_unique<MapleTower>(*view, bullets, towers);
        // The plain projectile kinds shoot one bullet per reload straight from Fire.
        default: return std::make_unique<Tower>(type, *view);
    }
}

void TowerFactory::Return(TowerType type, ok::TowerView* view) { spawner_.Return(type, view); }

}  // namespace ok
