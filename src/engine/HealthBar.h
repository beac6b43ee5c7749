#pragma once
// A health bar drawn above its object: offset in world units from the object, width in world units.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class HealthBar : public CloneableComponent<HealthBar> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::HealthBar;
    using BuiltinType = HealthBar;

    Vec2 offset{0.0f, 0.45f};
    float width = 0.5f;
    Color color{0.2f, 0.85f, 0.25f, 1.0f};

    float Value() const { return value_; }
    // Clamped to [0, 1]; NaN counts as empty.
    void SetValue(float value) { value_ = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f; }

private:
    float value_ = 1.0f;
};

}  // namespace ok
