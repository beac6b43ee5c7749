#include "towers/Tower.h"

#include <algorithm>
#include <vector>

#include "bullets/IBulletsController.h"
#include "enemies/TowerHit.h"
#include "engine/GameObject.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {
namespace {

// Live towers by slot, so a handle or a remembered pointer can be checked without touching a
// tower that may be gone. Main thread only, like everything that steps towers.
struct Registry {
    struct Entry {
        const Tower* tower = nullptr;
        uint32_t serial = 0;
    };
    std::vector<Entry> slots;
    std::vector<uint32_t> freeSlots;
    uint32_t lastSerial = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

uint32_t NextSerial() {
    Registry& r = TheRegistry();
    if (++r.lastSerial == 0) ++r.lastSerial;  // 0 means "no tower"
    return r.lastSerial;
}

uint32_t Register(const Tower* tower, uint32_t serial) {
    Registry& r = TheRegistry();
    uint32_t slot;
    if (!r.freeSlots.empty()) {
        slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[slot] = {tower, serial};
    return slot;
}

// The enemies read the tower that hit them through this link (they sit below the towers).
[[maybe_unused]] const bool kEnemiesReadTowers = SetTowerLink({
    .read = [](const Tower* tower) { return TowerHit{tower->TowerType, tower->Level, tower->ChargeTime > 0.0f, true}; },
    .serial = [](const Tower* tower) { return tower->towerSerial; },
    .stillStands = &Tower::IsLive,
    .creditKill = [](Tower* tower) { ++tower->KillCount; },
});

}  // namespace

Tower::Tower(ok::TowerType type, ok::TowerView& view)
    : TowerType(type), TotalCost(TowerProps::Price(type)), TowerView(&view), towerSerial(NextSerial()),
      slot_(Register(this, towerSerial)) {
    // The view's animation events now belong to this tower (its previous owner's are cut off).
    view.SetAnimationListener(this);
}

Tower::~Tower() {
    Registry& r = TheRegistry();
    r.slots[slot_] = {};
    r.freeSlots.push_back(slot_);
}

bool Tower::IsLive(const Tower* tower, uint32_t serial) {
    if (tower == nullptr || serial == 0) return false;
    for (const Registry::Entry& entry : TheRegistry().slots) {
        if (entry.tower == tower) return entry.serial == serial;
    }
    return false;
}

Tower* Tower::FindLive(uint32_t slot, uint32_t serial) {
    const Registry& r = TheRegistry();
    if (slot >= r.slots.size() || r.slots[slot].serial != serial || serial == 0) return nullptr;
    return const_cast<Tower*>(r.slots[slot].tower);
}

Vec2 Tower::Position() const { return TowerView->Position2D(); }
Transform& Tower::GetTransform() const { return TowerView->GetTransform(); }

void Tower::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode, EnemiesController&) {
    // A tower already loaded was waiting for a target, which came into reach somewhere within
    // this step: half a step ago on average.
    ReloadProgress = ReloadProgress > 0.0f ? ReloadProgress - battleDeltaTime : -0.5f * battleDeltaTime;
    StunnedDuration -= battleDeltaTime;
    TowerView->ShowLevel(Level);
    // A supercharge runs down in real time, except under fast forward, where it runs at battle speed.
    ChargeTime = std::max(0.0f, ChargeTime - (fastForwardMode ? battleDeltaTime : deltaTime));
    upgradeFXRateLimit += deltaTime;
    if (autoChargeTime != kNoAutoCharge) autoChargeTime = std::max(0.0f, autoChargeTime - deltaTime);
    TowerView->UpdateView(battleDeltaTime, deltaTime);
}

void Tower::Aim(Vec2 target) { TowerView->Aim(target); }

const TowerKind& Tower::Kind() const { return TowerKindOf(TowerType); }

void Tower::Rearm() {
    // The shot left when the tower was loaded, somewhere within the step; the next one is due a
    // reload after that, not after the step's end. Dropping that part would make every reload
    // a whole number of steps, so a longer step (fast forward, 30 frames a second) fired less.
    ReloadProgress = TowerProps::Reload(TowerType, Level) + std::min(ReloadProgress, 0.0f);
}

void Tower::PlayUpgradeFX() {
    if (upgradeFXRateLimit <= kUpgradeFxRateLimit) return;
    TowerView->PlayUpgradeFX();
    upgradeFXRateLimit = 0.0f;
}

void Tower::PlayBuildFX() { TowerView->PlayBuildFX(); }
void Tower::PlayChargeFX() { TowerView->PlayChargeFX(); }

void Tower::Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController&,
                 ITowersController& towersController) {
    if (ReloadProgress > 0.0f) return;
    bulletsController.SpawnBullet(enemy, TowerView->GetDirection(), TowerView->GetProjectileEmitter(),
                                  TowerProps::Speed(TowerType), TowerProps::Damage(TowerType, Level),
                                  towersController.GetTowerRange(*this), TowerProps::Splash(TowerType, Level),
                                  Kind().bullet, this);
    Rearm();
    TowerView->PlayShootAnimation();
    if (feedback_ != nullptr && !Kind().fireSound.empty()) feedback_->PlaySound(Kind().fireSound);
}

}  // namespace ok
