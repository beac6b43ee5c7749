/*
 * Gathers pointer events in a fixed queue and turns them into per-frame state. The Inject calls
 * feed Push, and BeginFrame drains as much of the queue as one frame can show: one press and one
 * release. What does not fit stays queued in order, so BeginFrame has to run before a frame's
 * pointer state is read.
 */
#include "engine/Input.h"

#include <cmath>

#include "engine/Camera.h"

namespace ok {

Input& Input::Get() {
    static Input input;
    return input;
}

void Input::Push(Kind kind, Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // Only neighbouring moves merge; a move queued after a press or release gets its own entry, so
    // it cannot shift where that event happened.
    if (queued_ > 0 && kind == Kind::Move && queue_[queued_ - 1].kind == Kind::Move) {
        queue_[queued_ - 1].position = position;  // only the latest position of a drag matters
        return;
    }
    if (queued_ == queue_.size()) return;  // a flood between two frames: later events are dropped
    queue_[queued_++] = {kind, position};
}

void Input::InjectPointerDown(Vec2 screen) { Push(Kind::Down, screen); }
void Input::InjectPointerMove(Vec2 screen) { Push(Kind::Move, screen); }
void Input::InjectPointerUp(Vec2 screen) { Push(Kind::Up, screen); }
void Input::InjectTapAtWorld(Vec2 world) { InjectTap(Camera::Main().WorldToScreen(world)); }
void Input::InjectTapAtCanvas(Vec2 canvas) { InjectTap(Camera::Main().CanvasToScreen(canvas)); }

// Converted on each call, so the result follows the camera even while the pointer rests.
Vec2 Input::PointerWorldPosition() const { return Camera::Main().ScreenToWorld(position_); }
Vec2 Input::PointerCanvasPosition() const { return Camera::Main().ScreenToCanvas(position_); }
Vec2 Input::PressWorldPosition() const { return Camera::Main().ScreenToWorld(pressPosition_); }

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    std::size_t used = 0;
    for (; used < queued_; ++used) {
        const Queued& e = queue_[used];
        // With Down, Up, Down, Up queued, the first pair applies now, the second Down stops the
        // loop, and two events are kept for the next frame.
        if (e.kind == Kind::Down) {
            if (down_) break;  // a second press: next frame
            if (held_) continue;  // a lost release; the press already counts
            down_ = true;
            held_ = true;
            position_ = e.position;
            pressPosition_ = e.position;
        } else if (e.kind == Kind::Up) {
            if (up_) break;
            if (!held_) continue;
            up_ = true;
            held_ = false;
            position_ = e.position;
        } else {
            position_ = e.position;
        }
    }
    // Keep what belongs to later frames, in order.
    std::size_t kept = 0;
    for (std::size_t i = used; i < queued_; ++i) queue_[kept++] = queue_[i];
    queued_ = kept;
}

void Input::Reset() { *this = Input(); }

}  // namespace ok
