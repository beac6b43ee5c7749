/*
 * Makes towers by pairing a pooled view with the object its kind's create function builds. Init
 * comes first, storing the controllers and registering a pool for each kind that has a size and a
 * template. Create then draws a view from the spawner, and Return hands it back.
 */
#include "towers/TowerFactory.h"

#include <string>

#include "engine/GameObject.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerKinds.h"
#include "towers/TowersController.h"
#include "towers/TowersRandom.h"

namespace ok {
int TowerFactory::PoolSize(TowerType type) { return TowerKindOf(type).poolSize; }

void TowerFactory::Init(GameObject& towersParent, IBulletsController& bulletsController,
                        TowersController& towersController, TemplateFinder findTemplate) {
    bulletsController_ = &bulletsController;
    towersController_ = &towersController;
    if (findTemplate == nullptr) findTemplate = &FindTowerTemplate;
    spawner_.Clear();
    for (const TowerKind& kind : TowerKinds()) {
        if (kind.poolSize == 0) continue;
        const GameObject* prefab = findTemplate(kind.templateName);
        if (prefab == nullptr) {
            Log::Error("No tower template for " + std::string(kind.name));
            // A missing template costs only this kind its pool; the remaining kinds are still
            // registered.
            continue;
        }
        spawner_.AddTowerType(kind.type, *prefab, towersParent, kind.poolSize);
    }
}

std::unique_ptr<Tower> TowerFactory::Create(TowerType type) {
    const TowerKind& kind = TowerKindOf(type);
    // Tested before Spawn, so a kind without a create function takes no view.
    if (kind.create == nullptr) return nullptr;
    ok::TowerView* view = spawner_.Spawn(type);
    if (view == nullptr) return nullptr;
    // Kinds that shoot need somewhere to send bullets; before Init there is none.
    if (bulletsController_ == nullptr || towersController_ == nullptr) {
        // The view is already taken here, so it goes back before the call gives up.
        spawner_.Return(type, view);
        return nullptr;
    }
    return kind.create(*view, *bulletsController_, *towersController_);
}

void TowerFactory::Return(TowerType type, ok::TowerView* view) { spawner_.Return(type, view); }

}  // namespace ok
