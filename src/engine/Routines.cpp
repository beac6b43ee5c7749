/*
 * Keeps timed callbacks in a list and advances them once per frame. The starting calls each fill
 * an entry that Add stamps with an id, a lifetime and a start frame; Update then passes the
 * frame's time to Run, which fires the entry when it is due. Ending a routine during a pass only
 * sets its dead flag, and routines started meanwhile collect in added_, so the list being walked
 * does not move under a running callback. Update sweeps the dead and merges the newcomers once the
 * pass is over.
 */
#include "engine/Routines.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace ok {
namespace {

// NaN, infinite and negative times become 0, which makes the routine due at its first counted
// update.
double SafeSeconds(float s) { return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0; }

}  // namespace

Routines& Routines::Get() {
    static Routines instance;
    return instance;
}

Routines::Routines() {
    active_.reserve(256);
    added_.reserve(64);
}

RoutineId Routines::Add(Entry entry, const RoutineOptions& options) {
    entry.id = ++lastId_;
    entry.realtime = options.realtime;
    // An owner takes precedence: such an entry keeps sceneSerial 0 and so is not tied to the
    // scene, whatever persistent says.
    if (options.owner != nullptr) {
        entry.owner = ObjectRef(options.owner);
        entry.ownerBound = true;
    } else if (!options.persistent) {
        entry.sceneSerial = SceneManager::Get().ActiveSerial();
    }
    // Outside a frame startFrame stays 0, which Update reads as no frame to skip.
    if (MainLoop::InFrame()) entry.startFrame = Time::FrameCount();
    (updating_ ? added_ : active_).push_back(std::move(entry));
    return lastId_;
}

RoutineId Routines::Delay(float seconds, std::function<void()> action, RoutineOptions options) {
    Entry e;
    e.kind = Kind::Delay;
    e.wait = SafeSeconds(seconds);
    e.action = std::move(action);
    return Add(std::move(e), options);
}

RoutineId Routines::Repeat(float interval, std::function<void()> action, int count, RoutineOptions options) {
    // Id 0 tells the caller that nothing was started; Cancel and IsRunning both answer false for
    // it.
    if (count == 0) return 0;
    Entry e;
    e.kind = Kind::Repeat;
    e.interval = SafeSeconds(interval);
    e.wait = e.interval;
    e.remainingRuns = count;
    e.action = std::move(action);
    return Add(std::move(e), options);
}

RoutineId Routines::Start(std::function<float()> step, float firstDelay, RoutineOptions options) {
    Entry e;
    e.kind = Kind::Step;
    e.wait = SafeSeconds(firstDelay);
    // With no first delay the first call ignores the frame's time, so that time is not taken off
    // the wait the step asks for next.
    e.nextFrame = e.wait == 0.0;
    e.step = std::move(step);
    return Add(std::move(e), options);
}

RoutineId Routines::WaitUntil(std::function<bool()> condition, std::function<void()> then, RoutineOptions options) {
    Entry e;
    e.kind = Kind::WaitUntil;
    e.condition = std::move(condition);
    e.action = std::move(then);
    return Add(std::move(e), options);
}

Routines::Entry* Routines::Find(RoutineId id) {
    for (Entry& e : active_) {
        if (e.id == id) return &e;
    }
    for (Entry& e : added_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const Routines::Entry* Routines::Find(RoutineId id) const { return const_cast<Routines*>(this)->Find(id); }

bool Routines::Cancel(RoutineId id) {
    Entry* e = id != 0 ? Find(id) : nullptr;
    if (e == nullptr || e->dead) return false;
    // Only marked here, because the entry may be the one running and its callback must outlive the
    // call.
    e->dead = true;
    return true;
}

void Routines::CancelOwnedBy(const GameObject& owner) {
    const ObjectRef ref(&owner);
    for (auto* list : {&active_, &added_}) {
        for (Entry& e : *list) {
            if (e.ownerBound && e.owner == ref) e.dead = true;
        }
    }
}

void Routines::CancelAll() {
    for (Entry& e : active_) e.dead = true;
    for (Entry& e : added_) e.dead = true;
    if (!updating_) {
        active_.clear();
        added_.clear();
    }
}

bool Routines::Alive(const Entry& e, uint64_t activeScene) const {
    if (e.dead) return false;
    if (e.ownerBound && !e.owner.IsAlive()) return false;
    return e.sceneSerial == 0 || e.sceneSerial == activeScene;
}

bool Routines::IsRunning(RoutineId id) const {
    const Entry* e = id != 0 ? Find(id) : nullptr;
    return e != nullptr && Alive(*e, SceneManager::Get().ActiveSerial());
}

std::size_t Routines::Count() const {
    const uint64_t scene = SceneManager::Get().ActiveSerial();
    std::size_t n = 0;
    for (const Entry& e : active_) n += Alive(e, scene) ? 1 : 0;
    for (const Entry& e : added_) n += Alive(e, scene) ? 1 : 0;
    return n;
}

void Routines::Run(Entry& e, double dt, uint64_t activeScene) {
    switch (e.kind) {
        case Kind::Delay:
            e.wait -= dt;
            if (e.wait <= 0.0) {
                e.dead = true;  // before the call, so the action may start a fresh one freely
                if (e.action) e.action();
            }
            return;
        case Kind::Repeat:
            e.wait -= dt;
            // A 0.5 s interval and a 1.2 s frame take wait from 0.5 to -0.7; it runs at -0.7 and
            // -0.2 and stops at 0.3, so two runs with the remainder kept. Alive is checked each
            // time so that a callback which cancels itself or loses its owner ends the loop.
            for (int runs = 0; e.wait <= 0.0 && Alive(e, activeScene); ++runs) {
                if (runs >= kMaxCatchUp) {
                    e.wait = e.interval;
                    break;
                }
                // Marked dead before the last call, so IsRunning is already false inside it; a
                // negative count skips this.
                if (e.remainingRuns > 0 && --e.remainingRuns == 0) e.dead = true;
                if (e.action) e.action();
                if (e.interval <= 0.0) {
                    e.wait = 0.0;
                    break;  // every frame, once
                }
                e.wait += e.interval;
            }
            return;
        case Kind::Step:
            if (e.nextFrame) {
                e.nextFrame = false;
                e.wait = 0.0;
            } else {
                e.wait -= dt;
            }
            for (int runs = 0; e.wait <= 0.0 && Alive(e, activeScene); ++runs) {
                // The overshoot is carried over: a step due 0.2 s ago that asks for 0.5 s more
                // waits 0.3 s.
                const double overshoot = e.wait;
                const float next = e.step ? e.step() : -1.0f;
                // An empty step counts as -1, so it ends here, as does a NaN or infinite answer.
                if (!std::isfinite(next) || next < 0.0f) {
                    e.dead = true;
                    break;
                }
                if (next == 0.0f) {
                    e.nextFrame = true;
                    break;
                }
                if (runs + 1 >= kMaxCatchUp) {
                    e.wait = next;  // drop the backlog, resume later
                    break;
                }
                e.wait = overshoot + next;
            }
            return;
        case Kind::WaitUntil:
            if (!e.condition || e.condition()) {
                e.dead = true;
                if (e.action) e.action();
            }
            return;
    }
}

void Routines::Update(float scaledDt, float unscaledDt) {
    // A nested call from a callback returns at once, so a pass does not advance an entry twice.
    if (updating_) return;
    updating_ = true;
    const double scaled = std::isfinite(scaledDt) && scaledDt > 0.0f ? scaledDt : 0.0;
    const double unscaled = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0;
    const uint64_t scene = SceneManager::Get().ActiveSerial();
    const uint64_t frame = Time::FrameCount();
    // Index loop: entries do not move while routines run (new ones wait in added_).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Entry& e = active_[i];
        if (!Alive(e, scene)) {
            e.dead = true;
            continue;
        }
        if (e.startFrame != 0 && e.startFrame == frame) continue;  // started in this very frame
        Run(e, e.realtime ? unscaled : scaled, scene);
    }
    updating_ = false;
    // erase_if keeps the order and newcomers go at the back, so routines keep running in the order
    // they were started.
    std::erase_if(active_, [](const Entry& e) { return e.dead; });
    for (Entry& e : added_) {
        if (!e.dead) active_.push_back(std::move(e));
    }
    added_.clear();
}

}  // namespace ok
