#pragma once
// The primary pointer (mouse or first finger). The front end, the headless driver and tests
// inject pointer events between frames; MainLoop::Tick turns them into this frame's state at
// the start of the frame. Positions are screen pixels (origin top-left, y down); the world and
// canvas positions go through Camera::Main().
//
// A quick tap that goes down and up between two frames shows as down and up in the same frame.
// A second tap queued before the next frame waits for the frame after, so no tap is lost.
#include <array>
#include <cstddef>

#include "engine/Math.h"

namespace ok {

class Input {
public:
    static constexpr std::size_t kMaxQueuedEvents = 64;

    static Input& Get();

    // --- Feed ---
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectTap(Vec2 screen) {
        InjectPointerDown(screen);
        InjectPointerUp(screen);
    }
    void InjectTapAtWorld(Vec2 world);
    void InjectTapAtCanvas(Vec2 canvas);
    std::size_t QueuedCount() const { return queued_; }

    // --- This frame ---
    bool PointerDown() const { return down_; }  // went down in this frame
    bool PointerUp() const { return up_; }      // went up in this frame
    bool PointerHeld() const { return held_; }  // is down now
    Vec2 PointerScreenPosition() const { return position_; }
    Vec2 PointerWorldPosition() const;
    Vec2 PointerCanvasPosition() const;
    // Where the current (or last) press began.
    Vec2 PressScreenPosition() const { return pressPosition_; }
    Vec2 PressWorldPosition() const;

    // Applies the queued events (MainLoop, at the start of a frame).
    void BeginFrame();
    void Reset();

private:
    enum class Kind : unsigned char { Down, Move, Up };
    struct Queued {
        Kind kind;
        Vec2 position;
    };
    void Push(Kind kind, Vec2 position);

    std::array<Queued, kMaxQueuedEvents> queue_{};
    std::size_t queued_ = 0;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    Vec2 position_{};
    Vec2 pressPosition_{};
};

}  // namespace ok
