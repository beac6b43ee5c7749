#pragma once
// The per-kind pools of bullet objects, filled when the battle is built.
#include <array>
#include <memory>

#include "bullets/Bullet.h"
#include "bullets/BulletTypeName.h"
#include "config/Types.h"
#include "engine/ObjectPool.h"

namespace ok {

class GameObject;

class BulletSpawner {
public:
    BulletSpawner();
    ~BulletSpawner();
    BulletSpawner(const BulletSpawner&) = delete;
    BulletSpawner& operator=(const BulletSpawner&) = delete;

    // The kind's pool of count bullets made from the template under parent (replacing any).
    void AddBulletType(BulletType type, const GameObject& templateObject, GameObject& parent, int count);
    // A bullet of the kind, activated; none when the kind has no pool.
    Bullet* Spawn(BulletType type);
    void Return(BulletType type, Bullet* bullet);

    [[nodiscard]] ObjectPool<Bullet>* Pool(BulletType type) const;
    // Where the first pool keeps its bullets (effects live beside them).
    [[nodiscard]] GameObject* Parent() const { return parent_; }

private:
    std::array<std::unique_ptr<ObjectPool<Bullet>>, kBulletTypeCount> pools_;
    GameObject* parent_ = nullptr;
};

}  // namespace ok
