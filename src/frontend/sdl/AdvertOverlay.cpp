/*
 * Draws a rewarded advert as a countdown card over the dimmed game and takes the taps made
 * meanwhile. The adverts object holds the state: Draw and HandleTap ask it for its current screen
 * on each call, and without one nothing is drawn and taps are left alone. Drawing and hit test
 * share one button rectangle, so they stay aligned.
 */
#include "frontend/sdl/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SpriteArt.h"
#include "frontend/sdl/Viewport.h"
#include "platform/IRewardedAds.h"

namespace ok {

using art::Alpha;
using art::Hex;

bool AdvertOverlay::IsShowing() const { return ads_ != nullptr && ads_->Screen().has_value(); }

Rect AdvertOverlay::SkipButtonRect() { return {340.0f, 260.0f, 400.0f, 140.0f}; }

bool AdvertOverlay::HandleTap(Vec2 canvasPoint) {
    if (!IsShowing()) return false;
    const auto screen = ads_->Screen();
    // Draw picks the button's colour and text by the same flag, so a grey button ignores presses.
    if (screen->skippable && SkipButtonRect().Contains(canvasPoint)) ads_->Skip();
    return true;
}

void AdvertOverlay::Draw(Painter& p, SceneRenderer& labels, const Viewport& view, float time) {
    if (ads_ == nullptr) return;
    const auto screen = ads_->Screen();
    if (!screen) return;
    const Affine& canvas = view.CanvasToPicture();
    const float k = view.PixelsPerCanvasUnit();
    p.ResetColorMod();
    p.SetTransform(canvas);
    p.Rect(0, 0, kCanvasWidth, kCanvasHeight, Hex(0x1B0F08, 0.88f));
    // A warm card with a countdown ring.
    p.RoundRect(140, 560, 940, 1500, 60, Hex(0x8B5A2B));
    p.RoundRectGradient(156, 576, 924, 1484, 48, Hex(0xFFF6E6), Hex(0xF7E2C0));
    const float length = static_cast<float>(std::max(screen->lengthSeconds, 0.001));
    const float left = static_cast<float>(std::max(screen->secondsLeft, 0.0));
    // With 30 s in all and 7.5 s left this is 0.25, so the band spans 90 to 180 degrees; the floor
    // on the length avoids dividing by zero.
    const float frac = std::clamp(left / length, 0.0f, 1.0f);
    const Vec2 c{540, 1060};
    p.Circle(c, 210, Hex(0xF4C542, 0.25f + 0.1f * std::sin(time * 3.0f)));
    p.Ring(c, 180, 34, Hex(0xE8D3B0));
    if (frac > 0.0f) p.ArcBand(c, 180, 34, 90.0f, 90.0f + 360.0f * frac, Hex(0xE67E22));
    p.Circle(c, 120, Hex(0xC98B3E));
    p.Circle({500, 1100}, 18, Hex(0x4A2A17));
    p.Circle({590, 1080}, 16, Hex(0x4A2A17));
    p.Circle({530, 1010}, 15, Hex(0x4A2A17));

    const Rect skip = SkipButtonRect();
    const Color face = screen->skippable ? Hex(0x27AE60) : Hex(0x95A5A6);
    p.RoundRect(skip.x, skip.y, skip.x + skip.width, skip.y + skip.height, 50, art::Shade(face, 0.6f));
    p.RoundRectGradient(skip.x, skip.y + 14, skip.x + skip.width, skip.y + skip.height, 50, art::Shade(face, 1.2f), face);
    p.Flush();

    // Labels are placed in picture pixels, so the centre is mapped by hand and sizes are scaled by
    // k; the box is centred on (cx, cy).
    auto label = [&](const char* text, float size, Color color, float cx, float cy, float w) {
        const Vec2 at = canvas.Apply({cx, cy});
        labels.DrawLabel(text, size * k, color, at.x - w * k * 0.5f, at.y - size * k, w * k, 2.0f * size * k, 0);
    };
    label("Your reward is baking...", 54, Hex(0x8B5A2B), 540, 1380, 700);
    // Rounded up: 4.2 s shows 5, and 0 appears only when no time is left.
    std::snprintf(label_, sizeof label_, "%d", static_cast<int>(std::ceil(left)));
    label(label_, 110, Color::White(), 540, 1060, 300);
    // 0.55 of the height gives 337, the middle of the raised face (274 to 400), not of the whole
    // button.
    label(screen->skippable ? "Skip" : "Please wait", 64, Color::White(), skip.x + skip.width * 0.5f, skip.y + skip.height * 0.55f, skip.width - 30);
    label("Advert", 40, Alpha(Hex(0x8B5A2B), 0.8f), 540, 700, 600);
}

}  // namespace ok
