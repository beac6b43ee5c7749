#pragma once

namespace ok {

// The stun stars over a dazed enemy. The effect comes from a pool the bullets own; the enemy
// hands it back when the stun ends or the enemy leaves the path.
class IStunEffect {
public:
    virtual ~IStunEffect() = default;
    [[nodiscard]] virtual bool IsActive() const = 0;
    virtual void ReturnToPool() = 0;
};

}  // namespace ok
