/*
 * Animates a single text label: Show restarts it at a point, and Update moves and grows it from
 * one shared progress value until it hides itself.
 */
#pragma once
// The label that rises from a drone's drop and shows what it paid.
#include "economy/Easing.h"
#include "core/NumberFormatter.h"
#include "engine/Math.h"

namespace ok {

class FlyUpLabel {
public:
    static constexpr float kDuration = 1.0f;
    static constexpr float kRise = 200.0f;
    static constexpr float kStartScale = 0.5f;

    // Every part of the state is reset, so a call during a running flight replaces that flight.
    void Show(Vec2 start, uint64_t reward) {
        start_ = start;
        position_ = start;
        text_ = NumberFormatter::FormatText(reward);
        elapsed_ = 0;
        scale_ = kStartScale;
        visible_ = true;
    }
    void Update(float frameTime, Ease ease) {
        if (!visible_) return;
        elapsed_ += frameTime;
        // Evaluate clamps, so a long last frame still ends at the full rise and scale 1. An eased
        // p of 0.5 means 100 up and scale 0.75.
        const float p = Evaluate(ease, elapsed_ / kDuration);
        position_ = {start_.x, start_.y + kRise * p};
        scale_ = kStartScale + (1.0f - kStartScale) * p;
        if (elapsed_ >= kDuration) visible_ = false;
    }

    bool Visible() const { return visible_; }
    Vec2 Position() const { return position_; }
    float Scale() const { return scale_; }
    std::string_view Text() const { return text_.View(); }

private:
    Vec2 start_;
    Vec2 position_;
    NumberFormatter::Text text_;
    float elapsed_ = 0;
    float scale_ = kStartScale;
    bool visible_ = false;
};

}  // namespace ok
