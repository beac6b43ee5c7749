#pragma once
// Delayed work on the main loop: "wait N seconds, then ...", repeating timers and stepped
// routines that decide their own next wait. Everything runs inside MainLoop::Tick, after the
// scene's update, in the order it was started.
//
// - Time is the scaled frame time unless `realtime` is set (banners, fades: real time).
// - A routine with an owner dies with it (destroyed or taken back by its pool) without running.
//   One without an owner is bound to the scene that was active when it started and dies when
//   another scene is loaded, unless it is `persistent` (process-wide work).
// - A routine started during a frame (by the game's update, an HTTP answer, another routine)
//   first counts time from the next frame, so Delay(0) runs on the next frame; one started
//   between frames (set-up) counts the next frame in full.
// - Repeats and steps catch up within a long frame (bounded), so timing does not depend on the
//   frame rate.
// - Storage is reserved up front; running routines allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ObjectRef.h"

namespace ok {

class GameObject;

using RoutineId = uint64_t;  // 0 is never a routine

struct RoutineOptions {
    const GameObject* owner = nullptr;
    bool realtime = false;
    bool persistent = false;
};

class Routines {
public:
    // Most callbacks one repeating routine may run in one frame; the rest of a huge backlog is dropped.
    static constexpr int kMaxCatchUp = 1000;

    static Routines& Get();

    Routines();

    RoutineId Delay(float seconds, std::function<void()> action, RoutineOptions options = {});
    // Runs every interval seconds, the first time after one interval; count < 0 repeats until cancelled.
    RoutineId Repeat(float interval, std::function<void()> action, int count = -1, RoutineOptions options = {});
    // Calls step after firstDelay seconds; step returns the seconds to wait before its next call
    // (0: the next frame), or a negative number to end.
    RoutineId Start(std::function<float()> step, float firstDelay = 0.0f, RoutineOptions options = {});
    // Checks the condition once per frame (from the next frame); runs then once it holds.
    RoutineId WaitUntil(std::function<bool()> condition, std::function<void()> then, RoutineOptions options = {});

    // False when it had already ended. Safe from inside a routine (itself included).
    bool Cancel(RoutineId id);
    void CancelOwnedBy(const GameObject& owner);
    void CancelAll();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // One frame (MainLoop).
    void Update(float scaledDt, float unscaledDt);

private:
    enum class Kind : uint8_t { Delay, Repeat, Step, WaitUntil };
    struct Entry {
        RoutineId id = 0;
        Kind kind = Kind::Delay;
        bool realtime = false;
        bool ownerBound = false;
        bool dead = false;
        bool nextFrame = false;  // a step asked for the next frame: the frame's time is not overshoot
        int remainingRuns = -1;
        double wait = 0.0;     // seconds to the next run
        double interval = 0.0;
        uint64_t sceneSerial = 0;
        uint64_t startFrame = 0;  // the frame it was started in; it first runs in the next one  // 0: not bound to a scene
        ObjectRef owner;
        std::function<void()> action;
        std::function<float()> step;
        std::function<bool()> condition;
    };

    RoutineId Add(Entry entry, const RoutineOptions& options);
    bool Alive(const Entry& e, uint64_t activeScene) const;
    void Run(Entry& e, double dt, uint64_t activeScene);
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;

    std::vector<Entry> active_;
    std::vector<Entry> added_;  // started during Update; joins after it
    RoutineId lastId_ = 0;
    bool updating_ = false;
};

}  // namespace ok
