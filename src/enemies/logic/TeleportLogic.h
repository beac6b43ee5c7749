#pragma once
// Walkers that vanish and reappear a few units further on. A stop begins with the teleport-out
// clip, the jump happens when the stop's length has passed, and walking resumes once the
// teleport-in clip has had its time. Never within 4.5 units of the recipe, never past it.
#include <string_view>

#include "enemies/logic/EnemyLogicBase.h"

namespace ok {

class ParticleEmitter;
class WalkablePath;

class TeleportLogic : public EnemyLogicBase {
public:
    static constexpr float NoTeleportNearEnd = 4.5f;
    static constexpr float MinJump = 2.0f;
    static constexpr float MaxJump = 4.0f;
    static constexpr float NextIntervalMin = 2.15f;
    static constexpr float NextIntervalMax = 3.0f;

    struct Sounds {
        std::string_view teleportOut;
        std::string_view teleportIn;
        float resumeDelay;  // seconds from the teleport-in until walking again
    };

    void SetUp(Enemy& enemy, const WalkablePath& path, EnemiesController& controller);
    void Update(float dt) override;

protected:
    explicit TeleportLogic(Sounds sounds) : sounds_(sounds) {}

private:
    void OnAnimationEvent(const AnimationEventInfo& info) override;
    void Cleanup() override;
    void PlaySound(std::string_view slot) const;

    Sounds sounds_;
    const WalkablePath* path_ = nullptr;
    ParticleEmitter* teleportFx_ = nullptr;
    float time = 0;
    float timeLastTeleportInStarted = -1;  // negative: no teleport-in running
    bool stoppedByTeleport_ = false;       // a stop this behaviour began (not a lift or a whip)
};

}  // namespace ok
