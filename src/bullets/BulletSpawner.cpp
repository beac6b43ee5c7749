/*
 * Keeps one object pool per bullet kind and routes each spawn and return to it by the kind's enum
 * value. AddBulletType has to fill a kind's pool before Spawn can give out its bullets, and it
 * binds each bullet as the pool makes it.
 */
#include "bullets/BulletSpawner.h"

#include "engine/GameObject.h"

namespace ok {

BulletSpawner::BulletSpawner() = default;
BulletSpawner::~BulletSpawner() = default;

void BulletSpawner::AddBulletType(BulletType type, const GameObject& templateObject, GameObject& parent, int count) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= pools_.size()) return;
    if (parent_ == nullptr) parent_ = &parent;
    pools_[index] = std::make_unique<ObjectPool<Bullet>>(&parent, templateObject, count, [](Bullet& b) { b.Bind(); });
}

Bullet* BulletSpawner::Spawn(BulletType type) {
    ObjectPool<Bullet>* pool = Pool(type);
    return pool != nullptr ? pool->Get() : nullptr;
}

// The type alone selects the pool, so it must be the one the bullet was spawned with.
void BulletSpawner::Return(BulletType type, Bullet* bullet) {
    if (ObjectPool<Bullet>* pool = Pool(type)) pool->Return(bullet, true);
}

ObjectPool<Bullet>* BulletSpawner::Pool(BulletType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < pools_.size() ? pools_[index].get() : nullptr;
}

}  // namespace ok
