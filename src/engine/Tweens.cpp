/*
 * Animates placement, colour, opacity and plain numbers over time. The factory methods fill an
 * Entry and pass it to Add, which returns a TweenHandle that looks the entry up by id whenever a
 * setting is changed. Update then drives each entry through Step: the delay runs out, Capture
 * reads the start value, Apply writes the value for the current progress, and Complete ends the
 * tween. Ending or killing only marks an entry dead; the lists are compacted after the walk in
 * Update, or by KillAll outside it, because callbacks may start and kill tweens in the middle of a
 * walk.
 */
#include "engine/Tweens.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace ok {
namespace {

// Negative, infinite and NaN times become 0. Step treats a zero duration as finished at once,
// which also keeps it from dividing by zero.
float SafeDuration(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

// Swing of a punch at linear progress t: starts and ends at 0, decays linearly.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // vibrato counts half waves. With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75
    // and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125; elasticity 0 removes the backward swing
    // altogether.
    const float swings = static_cast<float>(vibrato > 0 ? vibrato : 1);
    float s = std::sin(swings * math::kPi * t);
    if (s < 0.0f) s *= math::Clamp01(elasticity);
    return s * (1.0f - t);
}

// Sprite comes before Image and Image before Text, and the first one found supplies the start
// value. SetAlpha writes to all three, so on an object with several of them a fade moves them
// together from that one value.
float FirstAlpha(const GameObject& go) {
    if (const auto* s = go.GetComponent<Sprite>()) return s->color.a;
    if (const auto* i = go.GetComponent<Image>()) return i->color.a;
    if (const auto* t = go.GetComponent<Text>()) return t->color.a;
    return 1.0f;
}

Color FirstColor(const GameObject& go) {
    if (const auto* s = go.GetComponent<Sprite>()) return s->color;
    if (const auto* i = go.GetComponent<Image>()) return i->color;
    if (const auto* t = go.GetComponent<Text>()) return t->color;
    return Color::White();
}

void SetAlpha(GameObject& go, float a) {
    if (auto* s = go.GetComponent<Sprite>()) s->color.a = a;
    if (auto* i = go.GetComponent<Image>()) i->color.a = a;
    if (auto* t = go.GetComponent<Text>()) t->color.a = a;
}

void SetColor(GameObject& go, Color c) {
    if (auto* s = go.GetComponent<Sprite>()) s->color = c;
    if (auto* i = go.GetComponent<Image>()) i->color = c;
    if (auto* t = go.GetComponent<Text>()) t->color = c;
}

}  // namespace

// --- TweenHandle ---

TweenHandle& TweenHandle::SetEase(EaseType ease) {
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The delay can be replaced while it is still running, but not once Capture has set started.
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr; e && !e->started) e->delay = SafeDuration(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetRealtime(bool realtime) {
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->realtime = realtime;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, bool yoyo) {
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) {
        // 0 counts as a single run. A negative count never equals 1 and is never counted down in
        // Step, so the tween repeats until it is killed or its target or scene goes away.
        e->loops = count == 0 ? 1 : count;
        e->yoyo = yoyo;
    }
    return *this;
}

TweenHandle& TweenHandle::SetOwner(const GameObject* owner) {
    // Only a tween without a target, such as one from Value, can take an owner. From then on it
    // lives as long as the owner does, and clearing sceneSerial releases it from the scene it was
    // started in.
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr; e && !e->hasTarget && owner != nullptr) {
        e->hasTarget = true;
        e->target = ObjectRef(owner);
        e->sceneSerial = 0;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto* e = tweens_ ? tweens_->Find(id_) : nullptr) e->onComplete = std::move(action);
    return *this;
}

bool TweenHandle::IsActive() const { return tweens_ != nullptr && tweens_->IsActive(id_); }

bool TweenHandle::Kill(bool complete) { return tweens_ != nullptr && tweens_->Kill(id_, complete); }

// --- Tweens ---

Tweens& Tweens::Get() {
    static Tweens instance;
    return instance;
}

Tweens::Tweens() {
    active_.reserve(256);
    added_.reserve(64);
}

TweenHandle Tweens::Add(Entry entry, GameObject* target) {
    // While Update runs, the entry goes to added_ rather than active_, since growing active_ would
    // move the entry that Update holds by reference.
    entry.id = ++lastId_;
    if (target != nullptr) {
        entry.hasTarget = true;
        entry.target = ObjectRef(target);
    } else {
        // With no object to follow, the tween is tied to the scene active now and counts as dead
        // once another one is active.
        entry.sceneSerial = SceneManager::Get().ActiveSerial();
    }
    // Update skips an entry whose startFrame is the current frame, so a tween started during a
    // frame shows its start value for that frame whether it was created before or after Update.
    if (MainLoop::InFrame()) entry.startFrame = Time::FrameCount();
    (updating_ ? added_ : active_).push_back(std::move(entry));
    return TweenHandle(this, lastId_);
}

TweenHandle Tweens::MoveLocal(GameObject& target, Vec3 to, float duration) {
    Entry e;
    e.kind = Kind::MoveLocal;
    e.to = to;
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::Move(GameObject& target, Vec3 worldTo, float duration) {
    Entry e;
    e.kind = Kind::Move;
    e.to = worldTo;
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::Scale(GameObject& target, Vec3 to, float duration) {
    Entry e;
    e.kind = Kind::Scale;
    e.to = to;
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::Rotate(GameObject& target, float toDegrees, float duration) {
    Entry e;
    e.kind = Kind::Rotate;
    // Single numbers such as angles and alphas travel in the x of from and to, which Capture and
    // Apply read back for the same kinds.
    e.to = {toDegrees, 0.0f, 0.0f};
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::Fade(GameObject& target, float toAlpha, float duration) {
    Entry e;
    e.kind = Kind::Fade;
    e.to = {toAlpha, 0.0f, 0.0f};
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::ColorTo(GameObject& target, Color to, float duration) {
    Entry e;
    e.kind = Kind::Color;
    e.toColor = to;
    e.duration = SafeDuration(duration);
    return Add(std::move(e), &target);
}

TweenHandle Tweens::PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    // A punch swings around the value found when it starts. Ending the old one first puts the
    // object back at rest; otherwise a second punch at scale 1.1, halfway through a swing from 1,
    // would take 1.1 as its resting scale and leave the object there.
    CompletePunches(Kind::PunchScale, target);
    Entry e;
    e.kind = Kind::PunchScale;
    e.to = punch;
    e.duration = SafeDuration(duration);
    e.vibrato = vibrato;
    e.elasticity = elasticity;
    e.ease = EaseType::Linear;
    return Add(std::move(e), &target);
}

TweenHandle Tweens::PunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    CompletePunches(Kind::PunchPosition, target);
    Entry e;
    e.kind = Kind::PunchPosition;
    e.to = punch;
    e.duration = SafeDuration(duration);
    e.vibrato = vibrato;
    e.elasticity = elasticity;
    e.ease = EaseType::Linear;
    return Add(std::move(e), &target);
}

TweenHandle Tweens::PunchRotation(GameObject& target, float punchDegrees, float duration, int vibrato, float elasticity) {
    CompletePunches(Kind::PunchRotation, target);
    Entry e;
    e.kind = Kind::PunchRotation;
    e.to = {punchDegrees, 0.0f, 0.0f};
    e.duration = SafeDuration(duration);
    e.vibrato = vibrato;
    e.elasticity = elasticity;
    e.ease = EaseType::Linear;
    return Add(std::move(e), &target);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Entry e;
    e.kind = Kind::Value;
    e.from = {from, 0.0f, 0.0f};
    e.to = {to, 0.0f, 0.0f};
    e.duration = SafeDuration(duration);
    e.onUpdate = std::move(onUpdate);
    return Add(std::move(e), nullptr);
}

Tweens::Entry* Tweens::Find(TweenId id) {
    if (id == 0) return nullptr;
    for (auto* list : {&added_, &active_}) {
        // Searched from the newest end, because settings are usually chained right after creation.
        // The pointer is good only until its list grows or is compacted, and it may be to a dead
        // entry, so callers that care also ask Alive.
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->id == id) return &*it;
        }
    }
    return nullptr;
}

const Tweens::Entry* Tweens::Find(TweenId id) const { return const_cast<Tweens*>(this)->Find(id); }

bool Tweens::Alive(const Entry& e, uint64_t activeScene) const {
    if (e.dead) return false;
    if (e.hasTarget) return e.target.IsAlive();
    // Serial 0 means bound to no scene, as SetOwner leaves it; an entry with a target is judged by
    // that object alone.
    return e.sceneSerial == 0 || e.sceneSerial == activeScene;
}

void Tweens::Capture(Entry& e) {
    // Runs when the delay is over, not at creation, so a delayed tween starts from wherever the
    // object has got to by then.
    e.started = true;
    GameObject* go = e.hasTarget ? e.target.Get() : nullptr;
    if (go == nullptr) return;
    Transform& t = go->GetTransform();
    switch (e.kind) {
        case Kind::MoveLocal: e.from = t.LocalPosition(); break;
        case Kind::Move: e.from = t.Position(); break;
        case Kind::Scale: e.from = t.LocalScale(); break;
        case Kind::Rotate: e.from = {t.LocalRotation(), 0.0f, 0.0f}; break;
        case Kind::Fade: e.from = {FirstAlpha(*go), 0.0f, 0.0f}; break;
        case Kind::Color: e.fromColor = FirstColor(*go); break;
        case Kind::PunchScale: e.from = t.LocalScale(); break;
        case Kind::PunchPosition: e.from = t.LocalPosition(); break;
        case Kind::PunchRotation: e.from = {t.LocalRotation(), 0.0f, 0.0f}; break;
        case Kind::Value: break;
    }
}

void Tweens::Apply(Entry& e, float linear) {
    const float k = EaseValue(e.ease, linear);
    if (e.kind == Kind::Value) {
        if (e.onUpdate) e.onUpdate(math::Lerp(e.from.x, e.to.x, k));
        return;
    }
    GameObject* go = e.target.Get();
    if (go == nullptr) return;
    Transform& t = go->GetTransform();
    // Punches use the linear progress and ignore the ease. PunchWave is 0 at progress 1, so the
    // last Apply of a punch writes exactly the captured value.
    const float wave = PunchWave(linear, e.vibrato, e.elasticity);
    switch (e.kind) {
        case Kind::MoveLocal: t.SetLocalPosition(Vec3::Lerp(e.from, e.to, k)); break;
        case Kind::Move: t.SetPosition(Vec3::Lerp(e.from, e.to, k)); break;
        case Kind::Scale: t.SetLocalScale(Vec3::Lerp(e.from, e.to, k)); break;
        case Kind::Rotate: t.SetLocalRotation(math::Lerp(e.from.x, e.to.x, k)); break;
        case Kind::Fade: SetAlpha(*go, math::Lerp(e.from.x, e.to.x, k)); break;
        case Kind::Color: SetColor(*go, Color::Lerp(e.fromColor, e.toColor, k)); break;
        case Kind::PunchScale: t.SetLocalScale(e.from + e.to * wave); break;
        case Kind::PunchPosition: t.SetLocalPosition(e.from + e.to * wave); break;
        case Kind::PunchRotation: t.SetLocalRotation(e.from.x + e.to.x * wave); break;
        case Kind::Value: break;
    }
}

void Tweens::Complete(Entry& e) {
    if (e.dead) return;
    // A tween completed before its first step still needs its start value: a punch ends on from,
    // and would otherwise write a value that was never read from the object.
    if (!e.started) Capture(e);
    Apply(e, 1.0f);
    // Marked before the callback runs, so a callback that kills this tween or its target's tweens
    // does not complete it a second time.
    e.dead = true;
    if (e.onComplete) e.onComplete();
}

void Tweens::CompletePunches(Kind kind, const GameObject& target) {
    for (auto* list : {&active_, &added_}) {
        // Walked by index, because a completion callback may add tweens to the list and move its
        // storage.
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry& old = (*list)[i];
            if (!old.dead && old.kind == kind && old.hasTarget && old.target.Get() == &target) Complete(old);
        }
    }
}

bool Tweens::Kill(TweenId id, bool complete) {
    Entry* e = Find(id);
    // A tween whose target or scene has gone counts as already over: the result is false and
    // onComplete does not run.
    if (e == nullptr || !Alive(*e, SceneManager::Get().ActiveSerial())) return false;
    if (complete) {
        Complete(*e);
    } else {
        e->dead = true;
    }
    return true;
}

int Tweens::KillTarget(const GameObject& target, bool complete) {
    int n = 0;
    for (auto* list : {&active_, &added_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry& e = (*list)[i];
            if (e.dead || !e.hasTarget || e.target.Get() != &target) continue;
            ++n;
            if (complete) {
                Complete(e);
            } else {
                e.dead = true;
            }
        }
    }
    return n;
}

void Tweens::KillAll() {
    for (Entry& e : active_) e.dead = true;
    for (Entry& e : added_) e.dead = true;
    // During Update the lists must keep their entries, as the walk still refers to one of them;
    // the dead marks are enough, and Update sweeps them at its end. No onComplete runs here.
    if (!updating_) {
        active_.clear();
        added_.clear();
    }
}

bool Tweens::IsActive(TweenId id) const {
    const Entry* e = Find(id);
    return e != nullptr && Alive(*e, SceneManager::Get().ActiveSerial());
}

std::size_t Tweens::Count() const {
    const uint64_t scene = SceneManager::Get().ActiveSerial();
    std::size_t n = 0;
    for (const Entry& e : active_) n += Alive(e, scene) ? 1 : 0;
    for (const Entry& e : added_) n += Alive(e, scene) ? 1 : 0;
    return n;
}

std::size_t Tweens::CountFor(const GameObject& target) const {
    std::size_t n = 0;
    for (auto* list : {&active_, &added_}) {
        for (const Entry& e : *list) n += (!e.dead && e.hasTarget && e.target.Get() == &target) ? 1 : 0;
    }
    return n;
}

void Tweens::Step(Entry& e, float dt) {
    if (e.delay > 0.0f) {
        e.delay -= dt;
        if (e.delay > 0.0f) return;
        // Time beyond the delay goes into the tween: with 0.1 s of delay left and a 0.25 s step,
        // delay becomes -0.15 and the tween advances by 0.15 s.
        dt = -e.delay;
        e.delay = 0.0f;
    }
    if (!e.started) Capture(e);
    e.elapsed += dt;
    // One step can cross several loops. With duration 0.5, elapsed 1.2 and 3 loops, two are
    // finished here, elapsed falls to 0.7 and then 0.2, and the last loop is drawn at progress
    // 0.4.
    for (int loops = 0;; ++loops) {
        const float t = e.duration > 0.0f ? e.elapsed / e.duration : 1.0f;
        if (t < 1.0f) {
            Apply(e, t);
            return;
        }
        if (e.loops == 1) {
            Complete(e);
            return;
        }
        // Each finished loop lands on its exact end value before the ends are swapped or the next
        // loop begins.
        Apply(e, 1.0f);
        if (e.loops > 1) --e.loops;
        const bool punch = e.kind == Kind::PunchScale || e.kind == Kind::PunchPosition || e.kind == Kind::PunchRotation;
        if (e.yoyo && !punch) {  // a punch has no direction to reverse
            std::swap(e.from, e.to);
            std::swap(e.fromColor, e.toColor);
        }
        // The cap bounds the work when a long frame meets a very short duration; time left over at
        // that point is dropped.
        if (e.duration <= 0.0f || loops + 1 >= kMaxLoopsPerFrame) {
            e.elapsed = 0.0f;  // zero-length loops advance once per frame
            return;
        }
        e.elapsed -= e.duration;
        // Apply may have run an onUpdate that destroyed the owner, so the remaining loops are not
        // played.
        if (!e.target.IsAlive() && e.hasTarget) return;
    }
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    // A callback that calls Update again gets no nested pass, which would compact active_ beneath
    // the outer walk.
    if (updating_) return;
    updating_ = true;
    const float scaled = std::isfinite(scaledDt) && scaledDt > 0.0f ? scaledDt : 0.0f;
    const float unscaled = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0f;
    const uint64_t scene = SceneManager::Get().ActiveSerial();
    const uint64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Entry& e = active_[i];
        if (!Alive(e, scene)) {
            // Makes the end permanent: a scene-bound tween that was found outside its scene is
            // removed below and cannot resume.
            e.dead = true;
            continue;
        }
        if (e.startFrame != 0 && e.startFrame == frame) continue;  // started in this very frame
        Step(e, e.realtime ? unscaled : scaled);
    }
    updating_ = false;
    std::erase_if(active_, [](const Entry& e) { return e.dead; });
    // Tweens started during the walk join behind the older ones in creation order and get their
    // first step in a later Update; those killed in the meantime are left out.
    for (Entry& e : added_) {
        if (!e.dead) active_.push_back(std::move(e));
    }
    added_.clear();
}

}  // namespace ok
