#pragma once
// The per-kind pools of tower views, filled when the battle is built so that buying and
// selling make no scene objects during play.
#include <array>
#include <memory>

#include "config/Types.h"
#include "engine/ObjectPool.h"
#include "towers/TowerView.h"

namespace ok {

class GameObject;

class TowerSpawner {
public:
    TowerSpawner();
    ~TowerSpawner();
    TowerSpawner(const TowerSpawner&) = delete;
    TowerSpawner& operator=(const TowerSpawner&) = delete;

    // The kind's pool of count views made from the template under parent (replacing any). The
    // template gets the view component its "view" prop asks for ("sprite" or the default model
    // view) on a private copy, so the shared template is never changed.
    void AddTowerType(TowerType type, const GameObject& templateObject, GameObject& parent, int count);
    // A view of the kind, activated; none when the kind has no pool.
    ok::TowerView* Spawn(TowerType type);
    void Return(TowerType type, ok::TowerView* view);
    void Clear();

    [[nodiscard]] ObjectPool<ok::TowerView>* Pool(TowerType type) const;

private:
    struct Kind {
        std::unique_ptr<GameObject> preparedTemplate;
        std::unique_ptr<ObjectPool<ok::TowerView>> pool;
    };
    std::array<Kind, kTowerTypeCount> kinds_;
};

}  // namespace ok
