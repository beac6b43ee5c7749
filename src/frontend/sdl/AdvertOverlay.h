#pragma once
// The desktop form of a rewarded advert: a full-screen countdown over the game with a Skip
// button that comes alive once the advert may be skipped. While it shows it owns the pointer.
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace ok {

class IRewardedAds;
class Painter;
class SceneRenderer;
class Viewport;

class AdvertOverlay {
public:
    void SetAds(IRewardedAds* ads) { ads_ = ads; }
    IRewardedAds* Ads() const { return ads_; }
    bool IsShowing() const;

    void Draw(Painter& painter, SceneRenderer& labels, const Viewport& view, float time);
    // A tap at a canvas point while the advert shows: true when the overlay took it (always, while
    // showing); presses Skip when it lands on the live button.
    bool HandleTap(Vec2 canvasPoint);

    // The Skip button in canvas units (origin bottom-left).
    static Rect SkipButtonRect();

private:
    IRewardedAds* ads_ = nullptr;
    char label_[32] = {};
};

}  // namespace ok
