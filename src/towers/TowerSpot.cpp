/*
 * Runs one tower spot: its lock state, the tower on it, and the look that follows from both. Setup
 * records the template's scale, sprites and tints once, and the lock, unlock and pulse steps all
 * start by calling it because they restore or vary those recorded values. The tower is held
 * through a handle, so a spot becomes available again as soon as its tower is gone. Unlock waves
 * come from the balance document, except for two spots during the tutorial's start.
 */
#include "towers/TowerSpot.h"

#include "core/SessionValue.h"

#include <cmath>

#include "config/GameConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "meta/WorldSetup.h"
#include "towers/Tower.h"

namespace ok {

namespace {
constexpr const char* kTowerLocationName = "TowerLocation";
constexpr const char* kLockedTextName = "LockedLevelText";
constexpr const char* kLockedSpriteName = "LockedSprite";
constexpr int kTutorialSpotA = 2;
constexpr int kTutorialSpotB = 3;
constexpr int kTutorialSpotWave = 2;

// Looks at immediate children only and returns the first match, or null.
GameObject* DirectChild(const GameObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name) return child.get();
    return nullptr;
}
bool IsTutorialStart() {
    // The query is copied out and tested first, since none may be installed; that counts as false.
    const TowerSpot::Query start = TowerSpot::isTutorialStart();
    return start != nullptr && start();
}

}  // namespace

TowerSpot::Query& TowerSpot::isTutorialStart() {
    // Held as a session value and returned by reference, so the accessor serves for both
    // installing and reading the query.
    static SessionValue<Query> value{nullptr};
    return *value;
}

TowerSpot::Query& TowerSpot::hasPlacedFirstTower() {
    static SessionValue<Query> value{nullptr};
    return *value;
}

int32_t TowerSpot::GetTowerSpotUnlockWave(int worldIndex, int towerSpotId) {
    // Checked before the config, so the tutorial rule holds even when no document is loaded. The
    // answer can change once the tutorial moves on, which is why callers ask again instead of
    // storing it.
    if ((towerSpotId == kTutorialSpotA || towerSpotId == kTutorialSpotB) && IsTutorialStart())
        return kTutorialSpotWave;
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr || worldIndex < 0 || static_cast<std::size_t>(worldIndex) >= config->balance.worlds.size())
        return 0;
    for (const GameConfig::TowerSpot& spot : config->balance.worlds[static_cast<std::size_t>(worldIndex)].tower_spots)
        if (spot.id == towerSpotId) return spot.wave_unlock;
    return 0;
}

int32_t TowerSpot::unlocksAtLevel() const { return GetTowerSpotUnlockWave(WorldSetup::WorldIndex(), Id); }

void TowerSpot::Setup() {
    // Returning before the flag is set lets a call on an unattached spot be repeated later. Once
    // the flag is set, nothing is recorded again, so a scale or tint changed by the pulse can
    // never become the resting one.
    if (setUp_ || !IsAttached()) return;
    setUp_ = true;
    startingScale_ = GetTransform().LocalScale();
    if (const Sprite* base = baseSprite()) {
        unlockedSpriteId_ = base->id;
        unlockedColor_ = base->color;
        // A locked spot keeps the base tint unless a "LockedSprite" child supplies its own below.
        lockedColor_ = base->color;
    }
    if (const GameObject* locked = DirectChild(GetGameObject(), kLockedSpriteName)) {
        if (const Sprite* sprite = locked->GetComponent<Sprite>()) {
            lockedSpriteId_ = sprite->id;
            lockedColor_ = sprite->color;
        }
    }
}

Sprite* TowerSpot::baseSprite() const { return IsAttached() ? GetGameObject().GetComponent<Sprite>() : nullptr; }

Text* TowerSpot::lockedLevelText() const {
    if (!IsAttached()) return nullptr;
    const GameObject* label = DirectChild(GetGameObject(), kLockedTextName);
    return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

void TowerSpot::SetTower(Tower* tower) {
    tower_ = TowerHandle(tower);
    // The base image shows only while the spot is empty. Passing null has the same effect as
    // ClearTower.
    if (Sprite* base = baseSprite()) base->SetEnabled(tower == nullptr);
}

void TowerSpot::ClearTower() {
    tower_.Reset();
    if (Sprite* base = baseSprite()) base->SetEnabled(true);
}

Vec2 TowerSpot::GetTowerLocation() const {
    if (!IsAttached()) return {};
    // The marker child wins; without it the tower stands at the spot's own position.
    if (const GameObject* location = DirectChild(GetGameObject(), kTowerLocationName))
        return location->GetTransform().Position().XY();
    return GetTransform().Position().XY();
}

void TowerSpot::SetTowerLocation(Vec2 worldPosition) {
    if (!IsAttached()) return;
    GameObject* location = DirectChild(GetGameObject(), kTowerLocationName);
    if (location == nullptr) location = &GetGameObject().CreateChild(kTowerLocationName);
    // Only x and y move; the marker's depth is kept.
    const float z = location->GetTransform().Position().z;
    location->GetTransform().SetPosition({worldPosition, z});
}

void TowerSpot::LockTowerSpot() {
    Setup();
    // Set before ApplyBaseImage, which picks the sprite and tint from this flag.
    Locked = true;
    if (Text* label = lockedLevelText()) {
        // The wave at which the spot opens, as the wave bar counts waves: at "Wave 5" it is open.
        label->value = "Wave\n" + std::to_string(unlocksAtLevel());
        label->GetGameObject().SetActive(true);
    }
    ApplyBaseImage();
    // Before the very first tower only the open spots are shown.
    if (IsAttached()) GetGameObject().SetActive(IsFirstTowerPlaced());
}

void TowerSpot::UnlockTowerSpot() {
    Setup();
    Locked = false;
    if (Text* label = lockedLevelText()) label->GetGameObject().SetActive(false);
    ApplyBaseImage();
    // An open spot is always shown (a locked one may have been hidden before the first tower).
    if (IsAttached()) GetGameObject().SetActive(true);
}

void TowerSpot::ApplyBaseImage() {
    Sprite* base = baseSprite();
    if (base == nullptr) return;
    // Writes the recorded tint as well as the sprite, so this also undoes a tint left by the
    // pulse.
    base->id = Locked ? lockedSpriteId_ : unlockedSpriteId_;
    base->color = Locked ? lockedColor_ : unlockedColor_;
}

void TowerSpot::UpdatePulse(double time) {
    Setup();
    // Kept in a public field because the manager gathers it from its spots after each update.
    canPulse = IsAvailable() && !Locked && IsTutorialStart();
    Sprite* base = baseSprite();
    const Color rest = Locked ? lockedColor_ : unlockedColor_;
    if (!canPulse) {
        // Restored on each frame without a pulse, so a spot that stops in mid-swing returns to its
        // resting size and tint.
        GetTransform().SetLocalScale(startingScale_);
        if (base != nullptr) base->color = rest;
        return;
    }
    // b runs from -1 to 1, about once every 0.79 seconds (2π / 8). Width and height swing by 0.08
    // around the starting scale and depth by 0.02, while the tint factor a runs from 0.5 to 1.
    const auto b = static_cast<float>(std::sin(kPulseFrequency * time));
    GetTransform().SetLocalScale(
        {startingScale_.x + 0.08f * b, startingScale_.y + 0.08f * b, startingScale_.z + 0.02f * b});
    // The swing darkens the spot's own tint, so each world's spot colour survives the pulse.
    const float a = 0.5f + 0.25f * (b + 1.0f);
    // Scales from the recorded tint, not the current one, so the darkening does not build up over
    // frames. A red of 0.8 swings between 0.4 and 0.8; alpha is set to 1.
    if (base != nullptr) base->color = {rest.r * a, rest.g * a, rest.b * a, 1.0f};
}

}  // namespace ok
