#pragma once
// One floating damage number: "-123", or "-615!" in red for a critical hit. It rises and
// swells for 0.4 s of real time and then goes back to its pool.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class Text;

class EnemyDamageValue : public CloneableComponent<EnemyDamageValue> {
public:
    static constexpr float Lifetime = 0.4f;
    static constexpr float RiseHeight = 35.0f;  // canvas units
    static constexpr float MaxScale = 1.2f;
    static constexpr float CriticalFontSize = 30.0f;
    static constexpr float NormalFontSize = 20.0f;
    static constexpr Color CriticalHitColor{0.93f, 0.16f, 0.16f, 1.0f};

    EnemyDamageValue() = default;
    EnemyDamageValue(const EnemyDamageValue& other) : CloneableComponent<EnemyDamageValue>(other) {}

    // Places the number and writes its text; tiltDegrees is drawn by the pool.
    void Show(Vec3 position, uint64_t damage, bool criticalHit, float tiltDegrees);
    // Advances by real time; false once the number has finished.
    bool Tick(float realDeltaTime);
    // Offset and scale at time t (EnemyDamageTextAnim).
    static void Animate(float t, float& rise, float& scale);

    [[nodiscard]] float Age() const { return time_; }
    [[nodiscard]] uint64_t Damage() const { return damage_; }
    [[nodiscard]] bool Critical() const { return critical_; }
    [[nodiscard]] Text* Label() const { return text_; }

private:
    Text* text_ = nullptr;
    Vec3 origin_{};
    float time_ = 0;
    uint64_t damage_ = 0;
    bool critical_ = false;
};

}  // namespace ok
