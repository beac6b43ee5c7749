#pragma once
// Timed changes of an object's placement, size and colour — moves, scales, rotations, fades,
// punches — and of plain values, run once per frame by the main loop after the routines.
//
//   Tweens::Get().Scale(button, {1.1f, 1.1f, 1}, 0.2f).SetEase(EaseType::OutBack).OnComplete(...);
//
// - A tween reads its start value when it starts (after its delay), so chained tweens line up.
//   One made during a frame first moves in the next frame.
// - A tween on an object dies silently with the object (destroyed, or taken back by its pool).
//   A value tween has no object: it is bound to the active scene (or to SetOwner's object).
// - A punch swings around the start value and settles back on it; a new punch of the same kind
//   on the same object first completes the old one, so repeated punches never drift.
// - Scaled frame time unless SetRealtime. Default ease: OutQuad. Running allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/EaseType.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace ok {

class GameObject;
class Tweens;

using TweenId = uint64_t;  // 0 is never a tween

// Configures a tween just made; every setter is a no-op once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* owner, TweenId id) : tweens_(owner), id_(id) {}

    TweenId Id() const { return id_; }
    TweenHandle& SetEase(EaseType ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetRealtime(bool realtime = true);
    // count < 0 loops until killed; yoyo plays every other loop backwards.
    TweenHandle& SetLoops(int count, bool yoyo = false);
    TweenHandle& SetOwner(const GameObject* owner);
    TweenHandle& OnComplete(std::function<void()> action);
    bool IsActive() const;
    bool Kill(bool complete = false);

private:
    Tweens* tweens_ = nullptr;
    TweenId id_ = 0;
};

class Tweens {
public:
    static constexpr int kMaxLoopsPerFrame = 1000;

    static Tweens& Get();
    Tweens();

    TweenHandle MoveLocal(GameObject& target, Vec3 to, float duration);
    TweenHandle Move(GameObject& target, Vec3 worldTo, float duration);
    TweenHandle Scale(GameObject& target, Vec3 to, float duration);
    TweenHandle Rotate(GameObject& target, float toDegrees, float duration);  // local rotation
    // Alpha of the object's Sprite, Image and Text together.
    TweenHandle Fade(GameObject& target, float toAlpha, float duration);
    TweenHandle ColorTo(GameObject& target, Color to, float duration);
    // vibrato: how many swings; elasticity in [0, 1]: how far it swings back past the start.
    TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle PunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle PunchRotation(GameObject& target, float punchDegrees, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);

    // complete: jump to the end value and run OnComplete first.
    bool Kill(TweenId id, bool complete = false);
    int KillTarget(const GameObject& target, bool complete = false);
    void KillAll();
    bool IsActive(TweenId id) const;
    std::size_t Count() const;
    std::size_t CountFor(const GameObject& target) const;

    // One frame (MainLoop).
    void Update(float scaledDt, float unscaledDt);

private:
    friend class TweenHandle;
    enum class Kind : uint8_t { MoveLocal, Move, Scale, Rotate, Fade, Color, PunchScale, PunchPosition, PunchRotation, Value };
    struct Entry {
        TweenId id = 0;
        Kind kind = Kind::Value;
        EaseType ease = EaseType::OutQuad;
        bool realtime = false;
        bool started = false;
        bool dead = false;
        bool hasTarget = false;
        bool yoyo = false;
        int loops = 1;
        int vibrato = 10;
        float elasticity = 1.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        float delay = 0.0f;
        uint64_t sceneSerial = 0;
        uint64_t startFrame = 0;  // the frame it was started in; it first runs in the next one
        ObjectRef target;
        Vec3 from;
        Vec3 to;
        Color fromColor;
        Color toColor;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    TweenHandle Add(Entry entry, GameObject* target);
    Entry* Find(TweenId id);
    const Entry* Find(TweenId id) const;
    bool Alive(const Entry& e, uint64_t activeScene) const;
    void Capture(Entry& e);
    void Apply(Entry& e, float linear);
    void Complete(Entry& e);
    void CompletePunches(Kind kind, const GameObject& target);
    void Step(Entry& e, float dt);

    std::vector<Entry> active_;
    std::vector<Entry> added_;
    TweenId lastId_ = 0;
    bool updating_ = false;
};

}  // namespace ok
