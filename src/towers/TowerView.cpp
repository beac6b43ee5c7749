/*
 * Drives the visible side of a tower: its parts, animation, effects, level badge and aim. Bind
 * must run before the rest, since it fills the part table, the animator and the material that the
 * other methods use, and a missing part turns its effect into a no-op. One-shot effects are shown
 * by the Play methods and hidden again by UpdateView when their timers run out. The two concrete
 * views differ in how they aim: one stores an angle, the other reads its direction back from the
 * transform.
 */
#include "towers/TowerView.h"

#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleEmitter.h"
#include "engine/Text.h"
#include "towers/Tower.h"
#include "towers/TowerView3D.h"
#include "towers/TowerViewSprite.h"

namespace ok {
namespace {

// The order must match PartIndex, because Bind uses the same index for the name and for the slot
// in parts_.
constexpr const char* kPartNames[TowerView::kPartCount] = {
    "Emitter", "Base", "Stunned", "Upgrade", "Supercharge", "SuperchargeBurst", "Build",
    "GoldSparkles", "GoldAdditional", "GoldEmitted",
};

void SetActive(GameObject* part, bool active) {
    if (part != nullptr) part->SetActive(active);
}

// Starts the particles of a burst effect again from their beginning.
void RestartAurora(GameObject& fx) {
    for (const char* path : {"Aurora", "Aurora/Glow", "Aurora/Sparkles"}) {
        if (GameObject* child = fx.Find(path)) {
            if (auto* particles = child->GetComponent<ParticleEmitter>()) particles->Play();
        }
    }
}

}  // namespace

void TowerView::ShowLevel(int level) {
    // shownLevel_ starts at 0, so the badge is not created until a level other than 0 is shown.
    // After that the same Text is reused, also by later owners of a pooled view.
    if (level == shownLevel_) return;
    if (levelText_ == nullptr) {
        GameObject& badge = GetGameObject().CreateChild("LevelText");
        badge.GetTransform().SetLocalPosition({0.0f, -0.38f, -0.3f});
        levelText_ = &badge.AddComponent<Text>();
        levelText_->size = 24.0f;
        levelText_->color = Color{1.0f, 0.97f, 0.86f, 1.0f};
    }
    shownLevel_ = level;
    levelText_->value = "Lv " + std::to_string(level);
}

// A second run on the same object would add a second subscription, and the owner would hear each
// animation event twice.
void TowerView::Bind() {
    GameObject& self = GetGameObject();
    for (int i = 0; i < kPartCount; ++i) parts_[static_cast<std::size_t>(i)] = self.Find(kPartNames[i]);
    animator_ = self.GetComponentInChildren<Animator>(true);
    if (animator_ != nullptr) {
        // One subscription for the life of the view object; the current owner is looked up live.
        animator_->OnEvent.Add([this](const AnimationEventInfo& info) {
            // The handle is read when the event arrives, so a view passed to a new owner needs no
            // new subscription, and an event without a live owner is dropped.
            if (Tower* owner = listener_.Get()) owner->OnAnimationEvent(info.clip, info.name);
        });
    }
    material_ = self.GetComponentInChildren<Material>(true);
    GameObject* emitted = parts_[kGoldEmitted];
    goldEmittedParticles_ = emitted != nullptr ? emitted->GetComponent<ParticleEmitter>() : nullptr;
    // Effects start hidden; the controller shows what a tower needs.
    for (int part : {kStunned, kUpgrade, kSupercharge, kSuperchargeBurst, kBuild, kGoldSparkles, kGoldAdditional}) {
        SetActive(parts_[static_cast<std::size_t>(part)], false);
    }
}

Vec2 TowerView::Position2D() const { return GetTransform().Position().XY(); }

Vec2 TowerView::GetProjectileEmitter() const {
    // Without an emitter the shot leaves the tower's centre, never the world origin.
    if (GameObject* emitter = parts_[kEmitter]) return emitter->GetTransform().Position().XY();
    return Position2D();
}

GameObject& TowerView::Turner() const {
    GameObject* base = parts_[kBase];
    return base != nullptr ? *base : GetGameObject();
}

void TowerView::PlayShootAnimation() {
    if (animator_ != nullptr) animator_->Play("Shot", 0.0f);
}

void TowerView::SetAnimationSpeed(float speed) {
    if (animator_ == nullptr) return;
    animator_->SetFloat("speedMultiplier", speed);
    animator_->speed = speed;
}

void TowerView::ResetAnimation() {
    if (animator_ != nullptr) animator_->Play("Idle", 0.0f);
}

void TowerView::SetStunnedMode(bool stunned) { SetActive(parts_[kStunned], stunned); }

// timerSlot must name the same effect as kParts in UpdateView: 0 upgrade, 1 burst, 2 build. An
// effect that is still showing restarts its particles, and its timer is set back to the full
// second rather than extended by one.
void TowerView::ShowOneShot(int part, int timerSlot) {
    GameObject* fx = parts_[static_cast<std::size_t>(part)];
    if (fx == nullptr) return;
    if (fx->ActiveSelf()) {
        RestartAurora(*fx);
    } else {
        fx->SetActive(true);
    }
    oneShotLeft_[static_cast<std::size_t>(timerSlot)] = kOneShotFxDuration;
}

void TowerView::PlayUpgradeFX() { ShowOneShot(kUpgrade, 0); }
void TowerView::PlayChargeFX() { ShowOneShot(kSuperchargeBurst, 1); }

void TowerView::PlayBuildFX() {
    GameObject* fx = parts_[kBuild];
    // Unlike ShowOneShot, a build effect already showing is left to finish on its own timer.
    if (fx == nullptr || fx->ActiveSelf()) return;
    fx->SetActive(true);
    oneShotLeft_[2] = kOneShotFxDuration;
}

void TowerView::SetChargeMode(bool charged) { SetActive(parts_[kSupercharge], charged); }

void TowerView::SetGoldMode(bool gold) {
    gold_ = gold;
    if (material_ != nullptr) material_->SetFloat("_Gold", gold ? 1.0f : 0.0f);
    SetActive(parts_[kGoldSparkles], gold);
    // The emitted particles are tinted only when all three gold parts exist. Turning gold off sets
    // them back to white, so a pooled view does not keep the tint.
    if (goldEmittedParticles_ != nullptr && parts_[kGoldSparkles] != nullptr && parts_[kGoldAdditional] != nullptr) {
        goldEmittedParticles_->color = gold ? Color(1.0f, 0.84f, 0.3f, 1.0f) : Color::White();
    }
}

void TowerView::UpdateView(float battleDeltaTime, float deltaTime) {
    // A battle step of zero holds the animation still, while the effect timers below go on in real
    // time.
    if (animator_ != nullptr && battleDeltaTime > 0.0f) animator_->Update(battleDeltaTime);
    constexpr int kParts[3] = {kUpgrade, kSuperchargeBurst, kBuild};
    for (std::size_t i = 0; i < oneShotLeft_.size(); ++i) {
        // A slot at zero is idle and skipped, so each effect is hidden once. With steps of 0.4 s a
        // fresh timer goes 1.0, 0.6, 0.2, −0.2 and the effect is hidden on the third step.
        if (oneShotLeft_[i] <= 0.0f) continue;
        oneShotLeft_[i] -= deltaTime;
        if (oneShotLeft_[i] <= 0.0f) SetActive(parts_[static_cast<std::size_t>(kParts[i])], false);
    }
}

// --- The two concrete looks ---

void TowerView3D::Aim(Vec2 target) {
    const Vec2 from = Position2D();
    Transform& turner = Turner().GetTransform();
    // A target standing still (a paused walker, a stunned one, a frame of a paused battle) is
    // aimed at already: nothing would change.
    if (aimed_ && target == aimedAt_ && from == aimedFrom_ && turner.LocalRotation() == aimedTurn_) return;
    const Vec2 toTarget = (target - from).Normalized();
    // A target on the tower itself keeps the last aim rather than a zero direction.
    if (toTarget.SqrLength() == 0.0f) return;
    aimDirection_ = toTarget;
    // Rotation that takes (0, −1) onto the aim; the angle is the way back.
    const float turn = std::atan2(aimDirection_.x, -aimDirection_.y) * math::kRadToDeg;
    // For a target straight to the right the aim is (1, 0), so turn is 90 and angle_ is −90.
    angle_ = -turn;
    turner.SetLocalRotation(turn);
    aimed_ = true;
    aimedAt_ = target;
    aimedFrom_ = from;
    // The turn is remembered as well, so that if something else has rotated the base since, the
    // early return fails and the aim is applied again.
    aimedTurn_ = turn;
}

// Undoes the stored angle: with angle_ −90, (0, −1) is rotated by 90 degrees and gives (1, 0), the
// aim it came from.
Vec2 TowerView3D::GetDirection() const { return Vec2{0.0f, -1.0f}.Rotated(-angle_); }

void TowerViewSprite::Aim(Vec2 target) {
    const Vec2 toTarget = (target - Position2D()).Normalized();
    if (toTarget.SqrLength() == 0.0f) return;
    // The sprite's rest direction is up, unlike the model's, which is down: a target above gives 0
    // degrees and one to the right gives −90.
    Turner().GetTransform().SetRotation(std::atan2(-toTarget.x, toTarget.y) * math::kRadToDeg);
}

// Read from the transform, so it also holds before the first Aim and after the object was turned
// by other means.
Vec2 TowerViewSprite::GetAimDirection() const { return Turner().GetTransform().Up(); }

}  // namespace ok
