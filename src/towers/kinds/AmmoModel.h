#pragma once
// A model of loaded ammunition riding on a tower's view (the scoop in the catapult's spoon, the
// pin in its launcher, the toasts, the donut): hidden when its shot leaves, shown again once the
// tower has reloaded. A view without the model simply has none to show.
#include <string_view>

#include "engine/Math.h"

namespace ok {

class Bullet;
class GameObject;
class TowerView;

class AmmoModel {
public:
    // Finds the model among the view's children and shows it: a pooled view may still hold it
    // hidden from its previous owner's last shot.
    void Bind(TowerView& view, std::string_view name);

    [[nodiscard]] bool Present() const { return model_ != nullptr; }
    [[nodiscard]] bool Hidden() const;
    // Where the shot leaves: the model, or fallback without one.
    [[nodiscard]] Vec2 Position(Vec2 fallback) const;
    void Show();
    void Hide();
    // The bullet leaves with the model's facing and size.
    void ApplyTo(Bullet& bullet) const;

private:
    // A child of the view, which outlives every tower standing on it.
    GameObject* model_ = nullptr;
};

}  // namespace ok
