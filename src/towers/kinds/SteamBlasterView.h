#pragma once
// The steam blaster's look, over parts of its tower view: the "Steam" particles (with their
// first two child systems) that show while a blast is visible, turned along the aim and golden
// when every card of the kind is maxed, and the "Cone" indicator, shown only in development.
#include "engine/Math.h"

namespace ok {

class GameObject;
class ParticleEmitter;
class TowerView;

class SteamBlasterView {
public:
    // Development switch: show the 120-degree cone the blast hits (the game session turns it on
    // in developer mode).
    static bool& showCone();
    static constexpr Color kGoldSteam{1.0f, 0.86f, 0.45f, 0.85f};

    void Bind(TowerView& view);
    void SetEmission(bool on);
    // Once per frame: the steam turns with the aim, the cone follows it.
    void Update(float aimAngleDegrees, bool gold);

    [[nodiscard]] bool Emitting() const;
    [[nodiscard]] bool HasSteam() const { return steam_[0] != nullptr; }

private:
    // Children of the view, which outlives every tower standing on it.
    ParticleEmitter* steam_[3] = {};
    GameObject* cone_ = nullptr;
    Color regular_ = Color::White();
};

}  // namespace ok
