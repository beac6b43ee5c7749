/*
 * Writes a damage number's text and look, then animates it from its starting point. Show resets
 * everything a previous use left behind, and Tick must follow it, since it works from the origin
 * and clock that Show stores.
 */
#include "enemies/EnemyDamageValue.h"

#include <cmath>

#include "core/NumberFormatter.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace ok {

void EnemyDamageValue::Show(Vec3 position, uint64_t damage, bool criticalHit, float tiltDegrees) {
    GameObject& self = GetGameObject();
    // Looked up once and kept, as the same object is shown again and again.
    if (text_ == nullptr) text_ = self.GetComponent<Text>();
    if (text_ == nullptr) text_ = &self.AddComponent<Text>();
    const NumberFormatter::Text amount = NumberFormatter::FormatText(damage);
    // Short enough for the string's own buffer: no allocation per number.
    text_->value.clear();
    text_->value.push_back('-');
    text_->value.append(amount.View());
    if (criticalHit) text_->value.push_back('!');
    text_->color = criticalHit ? CriticalHitColor : Color::White();
    text_->size = criticalHit ? CriticalFontSize : NormalFontSize;
    damage_ = damage;
    critical_ = criticalHit;
    origin_ = position;
    time_ = 0;
    Transform& transform = self.GetTransform();
    transform.SetPosition(position);
    transform.SetLocalRotation(tiltDegrees);
    transform.SetLocalScale(Vec3::One());
}

bool EnemyDamageValue::Tick(float realDeltaTime) {
    time_ += realDeltaTime;
    float rise = 0;
    float scale = 1;
    // The pose is computed from total age and the stored origin, so uneven frame times add no
    // drift. At the end, the rise of 35 units is about 0.18 world units.
    Animate(time_, rise, scale);
    Transform& transform = GetGameObject().GetTransform();
    // Canvas units to world units: the screen is 1920 reference pixels over 10 world units.
    transform.SetPosition({origin_.x, origin_.y + rise * (10.0f / 1920.0f), origin_.z});
    transform.SetLocalScale({scale, scale, 1.0f});
    return time_ < Lifetime;
}

void EnemyDamageValue::Animate(float t, float& rise, float& scale) {
    // Clamping lets a late last tick land exactly on the final pose.
    float p = t / Lifetime;
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    // Quarter circle, fast then slowing: at p = 0.5 it is about 0.87, a rise of about 30.
    const float outCirc = std::sqrt(1.0f - (p - 1.0f) * (p - 1.0f));
    rise = RiseHeight * outCirc;
    // Swelling waits until 60% of the lifetime; p = 0.8 gives 1.1.
    scale = p <= 0.6f ? 1.0f : 1.0f + (MaxScale - 1.0f) * (p - 0.6f) / 0.4f;
}

}  // namespace ok
