#include "enemies/EnemyViewBase.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

namespace ok {
namespace {
// The iced look tints the body the colour of the goo.
constexpr Color kIcedTint{0.62f, 0.86f, 1.0f, 1.0f};
}  // namespace

EnemyViewBase::EnemyViewBase(GameObject* view) : view_(view) {
    if (view_ == nullptr) return;
    shadow_ = view_->Find("Shadow");
    animator_ = view_->GetComponent<Animator>();
    material_ = view_->GetComponent<Material>();
    // The properties the look sets exist from the start, with the values they have: a piece's
    // first spawn in a busy battle must not grow the material's list.
    if (material_ != nullptr) {
        for (const char* property : {"_Iced", "_FlashAmount"}) material_->SetFloat(property, material_->GetFloat(property, 0.0f));
    }
    sprite_ = view_->GetComponent<Sprite>();
    if (sprite_ != nullptr) {
        baseColor_ = sprite_->color;
        baseOrder_ = sprite_->order;
    }
}

void EnemyViewBase::PlayAnimation(std::string_view clipName, float normalizedTime) {
    if (animator_ != nullptr) animator_->Play(clipName, normalizedTime);
}

void EnemyViewBase::SetNormalMaterial() {
    iced_ = false;
    ApplyMaterial();
}

void EnemyViewBase::SetIcedMaterial() {
    iced_ = true;
    ApplyMaterial();
}

void EnemyViewBase::SetFade(float fade) {
    fade_ = fade;
    ApplyMaterial();
}

void EnemyViewBase::SetFlash(float flashAmount) {
    if (flashAmount == flash_) return;
    flash_ = flashAmount;
    // The iced material shows half the flash, so a frozen enemy still reads as frozen.
    if (material_ != nullptr) material_->SetFloat("_FlashAmount", iced_ ? flash_ * 0.5f : flash_);
}

void EnemyViewBase::ApplyMaterial() {
    if (sprite_ != nullptr) {
        const Color tint = iced_ ? kIcedTint : Color::White();
        sprite_->color = Color(baseColor_.r * tint.r, baseColor_.g * tint.g, baseColor_.b * tint.b, baseColor_.a * fade_);
    }
    if (material_ != nullptr) {
        material_->SetFloat("_Iced", iced_ ? 1.0f : 0.0f);
        material_->SetFloat("_FlashAmount", iced_ ? flash_ * 0.5f : flash_);
    }
}

void EnemyViewBase::SetShadowVisible(bool visible) {
    if (shadow_ != nullptr) shadow_->SetActive(visible);
}

void EnemyViewBase::SetSortingOrder(int order) {
    if (sprite_ != nullptr) sprite_->order = baseOrder_ + order;
}

void EnemyViewBase::SetVisible(bool visible) {
    if (sprite_ != nullptr) sprite_->color.a = visible ? baseColor_.a * fade_ : 0.0f;
    SetShadowVisible(visible);
}

void EnemyViewBase::SetLocalScale(Vec3 scale) {
    if (view_ != nullptr) view_->GetTransform().SetLocalScale(scale);
}

Vec3 EnemyViewBase::LocalScale() const { return view_ != nullptr ? view_->GetTransform().LocalScale() : Vec3::One(); }

}  // namespace ok
