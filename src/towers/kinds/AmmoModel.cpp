/*
 * Switches one optional child of a tower's view on and off as shots leave and reloads finish;
 * until Bind finds it, Show, Hide and ApplyTo do nothing and Position gives the fallback.
 */
#include "towers/kinds/AmmoModel.h"

#include "bullets/Bullet.h"
#include "engine/GameObject.h"
#include "towers/TowerView.h"

namespace ok {

void AmmoModel::Bind(TowerView& view, std::string_view name) {
    model_ = view.GetGameObject().Find(name);
    Show();
}

// False without a model, so a launcher whose view lacks one still counts as loaded.
bool AmmoModel::Hidden() const { return model_ != nullptr && !model_->ActiveSelf(); }

Vec2 AmmoModel::Position(Vec2 fallback) const {
    return model_ != nullptr ? model_->GetTransform().Position().XY() : fallback;
}

void AmmoModel::Show() {
    if (model_ != nullptr) model_->SetActive(true);
}

void AmmoModel::Hide() {
    if (model_ != nullptr) model_->SetActive(false);
}

void AmmoModel::ApplyTo(Bullet& bullet) const {
    if (model_ == nullptr) return;
    const Transform& from = model_->GetTransform();
    bullet.GetTransform().SetRotation(from.Rotation());
    bullet.GetTransform().SetLocalScale(from.LossyScale());
}

}  // namespace ok
