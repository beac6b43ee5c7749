/*
 * Turns a kind's template into a private prepared copy and fills a pool of views from it, then
 * lends views out and takes them back by kind. AddTowerType has to run for a kind before Spawn can
 * give a view of it. Kinds without a pool are tolerated: Spawn gives null and Return does nothing.
 */
#include "towers/TowerSpawner.h"

#include "engine/GameObject.h"
#include "engine/Props.h"
#include "towers/TowerView3D.h"
#include "towers/TowerViewSprite.h"

namespace ok {

TowerSpawner::TowerSpawner() = default;
// The pools go first: their objects belong to the scene, the prepared templates to us.
TowerSpawner::~TowerSpawner() { Clear(); }

void TowerSpawner::AddTowerType(TowerType type, const GameObject& templateObject, GameObject& parent, int count) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= kinds_.size()) return;
    Kind& kind = kinds_[index];
    // The old pool was built from the old prepared template, so it goes before that template is
    // replaced.
    kind.pool.reset();
    kind.preparedTemplate = templateObject.Clone();
    GameObject& prepared = *kind.preparedTemplate;
    // A template that already carries a view component keeps it, and its "view" prop is then not
    // read.
    if (prepared.GetComponent<ok::TowerView>() == nullptr) {
        const Props* props = prepared.GetComponent<Props>();
        if (props != nullptr && props->GetString("view", "") == "sprite") {
            prepared.AddComponent<TowerViewSprite>();
        } else {
            prepared.AddComponent<TowerView3D>();
        }
    }
    // The pool works from the prepared copy, which kinds_ keeps alive beside it. The callback lets
    // a view bind to its own object's parts.
    kind.pool = std::make_unique<ObjectPool<ok::TowerView>>(&parent, prepared, count,
                                                            [](ok::TowerView& view) { view.Bind(); });
}

ok::TowerView* TowerSpawner::Spawn(TowerType type) {
    ObjectPool<ok::TowerView>* pool = Pool(type);
    return pool != nullptr ? pool->Get() : nullptr;
}

void TowerSpawner::Return(TowerType type, ok::TowerView* view) {
    if (ObjectPool<ok::TowerView>* pool = Pool(type)) pool->Return(view, true);
}

void TowerSpawner::Clear() {
    for (Kind& kind : kinds_) {
        // Within each kind the pool is dropped before the template it was made from.
        kind.pool.reset();
        kind.preparedTemplate.reset();
    }
}

ObjectPool<ok::TowerView>* TowerSpawner::Pool(TowerType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < kinds_.size() ? kinds_[index].pool.get() : nullptr;
}

}  // namespace ok
