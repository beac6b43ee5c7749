/*
 * Plays the clips of a shared controller, one current state at a time, and fires their timed
 * events. State changes go through Enter, which only records the new clip; Update then spends the
 * step in Advance, and FireBetween calls the handlers for the stretch being covered. Handlers may
 * switch state, replace the controller or deactivate the object, so playSerial_ and the controller
 * are compared after they run. Time left over from a switch or a finished clip goes to the next
 * state within the same step.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace ok {
namespace {

// Bounds on the work one Update may do, so a zero-length loop or a chain of states that keep
// switching cannot spin.
constexpr int kMaxChain = 8;
constexpr int kMaxWraps = 10000;

}  // namespace

// OnEvent and OnClipFinished are not in the list, so a copy plays on from the same point without
// the original's subscribers.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      controller_(other.controller_),
      current_(other.current_),
      previous_(other.previous_),
      time_(other.time_),
      enterPending_(other.enterPending_),
      finished_(other.finished_),
      playSerial_(other.playSerial_),
      crossFadeDuration_(other.crossFadeDuration_),
      crossFadeElapsed_(other.crossFadeElapsed_),
      params_(other.params_) {}

// Parameters survive the change of controller, the state does not. Without a default clip current_
// stays -1 and Update plays nothing until a state is entered.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = -1;
    previous_ = -1;
    time_ = 0.0;
    finished_ = false;
    enterPending_ = false;
    ++playSerial_;
    if (controller_ && controller_->DefaultClip() >= 0) {
        Enter(controller_->DefaultClip(), 0.0f);
        previous_ = -1;
    }
}

const AnimationClip* Animator::Current() const {
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->Clips().size())) return nullptr;
    return &controller_->Clips()[static_cast<std::size_t>(current_)];
}

// Clip seconds per real second. A speed that is negative or not finite counts as 0, which holds
// the clip still in Advance.
float Animator::Rate(const AnimationClip& clip) const {
    const float own = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    return own * controller_->Speed() * clip.speed;
}

// Starts a clip over even if it is already the current one. No handler runs here: enterPending_
// leaves events at the start moment to the next Advance, and the raised playSerial_ shows the
// switch to code that is calling handlers. The index must be valid, as it is not checked.
void Animator::Enter(int clip, float normalizedTime) {
    previous_ = current_;
    current_ = clip;
    const float length = controller_->Clips()[static_cast<std::size_t>(clip)].length;
    const float n = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    time_ = static_cast<double>(n) * length;
    enterPending_ = true;
    finished_ = false;
    ++playSerial_;
    crossFadeDuration_ = 0.0f;
    crossFadeElapsed_ = 0.0f;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return false;
    const int clip = controller_->FindClip(state);
    if (clip < 0) return false;
    Enter(clip, normalizedTime);
    return true;
}

bool Animator::CrossFade(std::string_view state, float duration) {
    if (!Play(state)) return false;
    // Set after Play, because Enter clears the fade.
    crossFadeDuration_ = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    return true;
}

void Animator::Update(float dt) {
    // A bad step counts as zero, and Advance still runs so that events pending from Enter fire.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    if (crossFadeDuration_ > 0.0f) crossFadeElapsed_ = std::min(crossFadeElapsed_ + dt, crossFadeDuration_);
    Advance(dt, 0);
}

// Fires events after from, up to and including to; inclusive adds those at from itself. An event
// at 0.5 thus fires in the step from 0 to 0.5 and not again in the next. The break relies on
// events being sorted by time. On false, halted_ means the controller was replaced or the animator
// can no longer run; otherwise the state was switched at switchedAt_.
bool Animator::FireBetween(double from, double to, bool inclusive) {
    const AnimationClip* clip = Current();
    if (clip == nullptr || clip->events.empty()) return true;
    // Handlers may replace the controller (and with it the clip): held from the first handler on,
    // not at every call (a reference count of its own on every animator, every frame).
    std::shared_ptr<const AnimatorController> keep;
    const uint32_t serial = playSerial_;
    for (const AnimationEventDef& e : clip->events) {
        const double t = e.time;
        if (t > to) break;
        if (inclusive ? t < from : t <= from) continue;
        if (!keep) keep = controller_;
        OnEvent.Invoke(AnimationEventInfo{clip->name, e.name, e.time});
        if (controller_ != keep) {
            halted_ = true;
            return false;
        }
        if (playSerial_ != serial) {
            switchedAt_ = t;
            return false;
        }
        if (!IsEnabled() || !IsAttached() || !GetGameObject().ActiveInHierarchy()) {
            halted_ = true;
            return false;
        }
    }
    return true;
}

// Spends dt on the current clip and passes any rest to the following state by calling itself one
// level deeper. Beyond kMaxChain levels the rest is dropped.
void Animator::Advance(float dt, int depth) {
    if (depth > kMaxChain) return;
    // Until the finish below, handlers run only inside FireBetween, which stops this advance when
    // they replace the controller.
    const AnimationClip* clip = Current();
    if (clip == nullptr) return;
    halted_ = false;
    // Most clips (a crowd's walk) have no events: nothing to fire, nobody to switch the state.
    const bool silent = clip->events.empty();

    if (enterPending_) {
        enterPending_ = false;
        if (!silent && !FireBetween(time_, time_, true)) {
            if (!halted_) Advance(dt, depth + 1);  // switched at the moment of entry: the new state gets all of dt
            return;
        }
    }
    if (finished_) return;
    const double rate = Rate(*clip);
    if (rate <= 0.0 || dt <= 0.0f) return;

    const double length = clip->length;
    double target = time_ + static_cast<double>(dt) * rate;
    // A handler switched state at switchedAt_: the new state gets the time after that moment.
    auto continueAfterSwitch = [&](double clipTarget) {
        if (halted_) return;
        // Clip time is turned back into real time, as the new state may run at another rate:
        // target 1.2, a switch at 0.8 and rate 2 leave 0.2 seconds.
        const double leftover = std::max(0.0, clipTarget - switchedAt_) / rate;
        Advance(static_cast<float>(leftover), depth + 1);
    };

    if (clip->loop) {
        if (length <= 0.0) {
            time_ = 0.0;
            return;
        }
        // With length 1, time_ 0.9 and target 2.3, this fires events up to 1, then two rounds
        // starting at 0, the second ending at 0.3, where time_ stays.
        for (int wraps = 0;; ++wraps) {
            if (!silent && !FireBetween(time_, std::min(target, length), false)) return continueAfterSwitch(target);
            if (target < length) {
                time_ = target;
                return;
            }
            target -= length;
            time_ = 0.0;
            if (wraps >= kMaxWraps) {
                time_ = std::fmod(target, length);  // give up on the backlog rather than spin
                return;
            }
            // The next round's range leaves out its start, so events at 0 need a call of their
            // own.
            if (!silent && !FireBetween(0.0, 0.0, true)) return continueAfterSwitch(target);
        }
    }

    if (!silent && !FireBetween(time_, std::min(target, length), false)) return continueAfterSwitch(target);
    // Not cut to the length, so NormalizedTime can exceed 1 on a finished clip.
    time_ = target;
    if (target < length) return;

    // Set before the handlers run: one that starts a state clears it through Enter, and setting it
    // afterwards would freeze that new state.
    finished_ = true;
    const std::shared_ptr<const AnimatorController> keep = controller_;  // the finish's handlers may replace it
    const uint32_t serial = playSerial_;
    const std::string_view finishedName = clip->name;
    OnClipFinished.Invoke(finishedName);
    if (controller_ != keep || !IsAttached()) return;
    const double leftover = (target - length) / rate;
    // A state started by a handler takes precedence over the clip's own next and gets the time
    // past the end.
    if (playSerial_ != serial) {
        if (IsEnabled() && GetGameObject().ActiveInHierarchy()) Advance(static_cast<float>(leftover), depth + 1);
        return;
    }
    if (!clip->next.empty()) {
        const int next = controller_->FindClip(clip->next);
        if (next >= 0) {
            Enter(next, 0.0f);
            Advance(static_cast<float>(leftover), depth + 1);
        }
    }
}

// Updates parents before their children; an object that is inactive or about to be destroyed cuts
// off its whole subtree.
void Animator::UpdateTree(GameObject& root, float dt) {
    struct Walker {
        static void Walk(GameObject& o, float step) {
            if (!o.ActiveSelf() || o.IsDestroyPending()) return;
            if (Animator* a = o.GetComponent<Animator>(); a != nullptr && a->IsEnabled()) a->Update(step);
            for (std::size_t i = 0; i < o.ChildCount(); ++i) {
                if (GameObject* child = o.GetChild(i)) Walk(*child, step);
            }
        }
    };
    // Walk looks only at each object's own flag, so the ancestors above root are checked once
    // here.
    if (root.Parent() != nullptr && !root.Parent()->ActiveInHierarchy()) return;
    Walker::Walk(root, dt);
}

std::string_view Animator::CurrentState() const {
    const AnimationClip* clip = Current();
    return clip != nullptr ? std::string_view(clip->name) : std::string_view();
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Current();
    if (clip == nullptr) return 0.0f;
    // A clip without length has no fraction to report: it reads 0 until it has finished, then 1.
    if (clip->length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / clip->length);
}

float Animator::CurrentClipLength() const {
    const AnimationClip* clip = Current();
    return clip != nullptr ? clip->length : 0.0f;
}

float Animator::ClipLength(std::string_view state) const {
    if (!controller_) return 0.0f;
    const int i = controller_->FindClip(state);
    return i >= 0 ? controller_->Clips()[static_cast<std::size_t>(i)].length : 0.0f;
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindClip(state) >= 0; }

float Animator::CrossFadeWeight() const {
    return crossFadeDuration_ > 0.0f ? std::min(1.0f, crossFadeElapsed_ / crossFadeDuration_) : 1.0f;
}

std::string_view Animator::PreviousState() const {
    if (!controller_ || previous_ < 0 || previous_ >= static_cast<int>(controller_->Clips().size())) return {};
    return controller_->Clips()[static_cast<std::size_t>(previous_)].name;
}

Animator::Param* Animator::FindParam(std::string_view name, ParamKind kind) {
    for (Param& p : params_) {
        if (p.kind == kind && p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name, ParamKind kind) const {
    for (const Param& p : params_) {
        if (p.kind == kind && p.name == name) return &p;
    }
    return nullptr;
}

Animator::Param& Animator::FindOrAddParam(std::string_view name, ParamKind kind) {
    if (Param* p = FindParam(name, kind)) return *p;
    params_.push_back({std::string(name), kind, 0.0f, 0});
    return params_.back();
}

// When a state has this name it is entered at once and no parameter is stored; otherwise the
// trigger stays set until ResetTrigger.
void Animator::SetTrigger(std::string_view name) {
    if (Play(name)) return;
    FindOrAddParam(name, ParamKind::Trigger).value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, ParamKind::Trigger)) p->value = 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = FindParam(name, ParamKind::Trigger);
    return p != nullptr && p->value != 0.0f;
}

// A bool named like a state also drives it. Repeating true does not restart the clip, and false
// returns to the default clip only while the named state is current.
void Animator::SetBool(std::string_view name, bool value) {
    FindOrAddParam(name, ParamKind::Bool).value = value ? 1.0f : 0.0f;
    if (!HasState(name)) return;
    if (value && !IsInState(name)) {
        Play(name);
    } else if (!value && IsInState(name) && controller_->DefaultClip() >= 0 &&
               controller_->DefaultClip() != current_) {
        Enter(controller_->DefaultClip(), 0.0f);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, ParamKind::Bool);
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) { FindOrAddParam(name, ParamKind::Float).value = value; }

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, ParamKind::Float);
    return p != nullptr ? p->value : 0.0f;
}

// Integers are kept in intValue, apart from the float the other kinds share, so large ones keep
// their exact value.
void Animator::SetInteger(std::string_view name, int value) {
    FindOrAddParam(name, ParamKind::Int).intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, ParamKind::Int);
    return p != nullptr ? p->intValue : 0;
}

}  // namespace ok
