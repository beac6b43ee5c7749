#pragma once
// The visible part of an enemy: its clips, its two materials (normal and iced), its fade and
// hit flash, the shadow under it and its sorting order. Works over whatever the template
// carries; a part the template lacks is simply skipped.
#include <string_view>

#include "engine/Math.h"

namespace ok {

class Animator;
class GameObject;
class Material;
class Sprite;

class EnemyViewBase {
public:
    // view: the template's child "View", or the enemy object itself when it has none.
    explicit EnemyViewBase(GameObject* view);
    virtual ~EnemyViewBase() = default;

    virtual void PlayAnimation(std::string_view clipName, float normalizedTime);
    virtual void SetNormalMaterial();
    virtual void SetIcedMaterial();
    virtual void SetFade(float fade);
    virtual void SetFlash(float flashAmount);

    void SetShadowVisible(bool visible);
    void SetSortingOrder(int order);
    void SetVisible(bool visible);
    void SetLocalScale(Vec3 scale);
    [[nodiscard]] Vec3 LocalScale() const;

    [[nodiscard]] GameObject* Object() const { return view_; }
    [[nodiscard]] Animator* GetAnimator() const { return animator_; }
    [[nodiscard]] bool Iced() const { return iced_; }
    [[nodiscard]] float Fade() const { return fade_; }
    [[nodiscard]] float Flash() const { return flash_; }

private:
    void ApplyMaterial();

    GameObject* view_;
    GameObject* shadow_ = nullptr;
    Animator* animator_ = nullptr;
    Material* material_ = nullptr;
    Sprite* sprite_ = nullptr;
    Color baseColor_{};
    int baseOrder_ = 0;
    bool iced_ = false;
    float fade_ = 1;
    float flash_ = 0;
};

}  // namespace ok
