/*
 * Chooses a behaviour by enemy type and binds it to the current spawn. A case takes the object out
 * of the enemy's logicSlot or replaces it there, runs that class's SetUp and returns a pointer to
 * it. The slot keeps ownership, so the pointer is good only until the slot is replaced. A null
 * return means there is no behaviour to run: the type has no case, or it needs a path and the
 * controller has none.
 */
#include "enemies/logic/EnemyLogicFactory.h"

#include <memory>

#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/logic/Boss0Logic.h"
#include "enemies/logic/BossAlienLogic.h"
#include "enemies/logic/BossTRexLogic.h"
#include "enemies/logic/CookieRobotLogic.h"
#include "enemies/logic/ForceFieldLogic.h"
#include "enemies/logic/HybridLogic.h"
#include "enemies/logic/IndianaLogic.h"
#include "enemies/logic/WizardLogic.h"

namespace ok {
namespace {

// The enemy's kept behaviour object when it is of the wanted class, else a new one in its place.
template <class T>
T& Reuse(Enemy& enemy) {
    // The cast gives null both for an empty slot and for an object of another class, so either one
    // is replaced below. A kept object still has its old fields, which is why SetUp has to run
    // before it is returned.
    if (auto* kept = dynamic_cast<T*>(enemy.logicSlot.get())) return *kept;
    enemy.logicSlot = std::make_unique<T>();
    return static_cast<T&>(*enemy.logicSlot);
}

}  // namespace

IEnemyLogic* EnemyLogicFactory::SetUpLogic(Enemy& enemy, EnemiesController& controller) {
    const WalkablePath* path = controller.Path();
    switch (enemy.EnemyType) {
        case EnemyType::Boss0Naked:
        case EnemyType::Boss0Armor: {
            auto& logic = Reuse<Boss0Logic>(enemy);
            logic.SetUp(enemy, controller);
            return &logic;
        }
        case EnemyType::BossTrex: {
            auto& logic = Reuse<BossTRexLogic>(enemy);
            logic.SetUp(enemy, controller);
            return &logic;
        }
        case EnemyType::BossAlien:
        case EnemyType::BossAlienArmored: {
            auto& logic = Reuse<BossAlienLogic>(enemy);
            // Both alien types share one class and differ only in this level: 50 for BossAlien,
            // 100 for BossAlienArmored.
            const int level = enemy.EnemyType == EnemyType::BossAlien ? AlienSpawnLevel : ArmoredAlienSpawnLevel;
            logic.SetUp(controller.Battle(), enemy, controller, enemy.healthMultiplier, AlienSpawnCount, level);
            return &logic;
        }
        case EnemyType::Wizard:
        case EnemyType::Wizard_MINIBOSS: {
            // Tested before Reuse, so without a path the slot keeps what it held and null is never
            // dereferenced for SetUp.
            if (path == nullptr) return nullptr;
            auto& logic = Reuse<WizardLogic>(enemy);
            logic.SetUp(enemy, *path, controller);
            return &logic;
        }
        case EnemyType::CookieRobot:
        case EnemyType::CookieRobot_MINIBOSS: {
            if (path == nullptr) return nullptr;
            auto& logic = Reuse<CookieRobotLogic>(enemy);
            logic.SetUp(enemy, *path, controller);
            return &logic;
        }
        case EnemyType::Hybrid:
        case EnemyType::Hybrid_MINIBOSS: {
            auto& logic = Reuse<HybridLogic>(enemy);
            logic.SetUp(enemy, controller);
            return &logic;
        }
        case EnemyType::Indiana:
        case EnemyType::Indiana_MINIBOSS: {
            auto& logic = Reuse<IndianaLogic>(enemy);
            logic.SetUp(enemy, controller);
            return &logic;
        }
        case EnemyType::ForceField:
        case EnemyType::ForceField_MINIBOSS: {
            if (path == nullptr) return nullptr;
            auto& logic = Reuse<ForceFieldLogic>(enemy);
            logic.SetUp(enemy, *path, controller);
            return &logic;
        }
        default: return nullptr;
    }
}

}  // namespace ok
