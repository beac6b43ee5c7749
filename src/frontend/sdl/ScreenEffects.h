#pragma once
// What the battle shows over the whole picture, drawn after the scene: the coins flying into the
// resource bar's counters, the tape-rewind look while a wave is wound back, and the red glow
// around the edges when a wave is lost. All of it is procedural (a few dozen shapes a frame, no
// work per pixel) and read from the scene: the views under "ScreenEffects" and the coins of
// CoinsManager. Nothing is drawn for a scene without those views.
#include <string_view>

#include "engine/Math.h"

namespace ok {

class Material;
class Painter;
class Scene;
class SceneRenderer;
class Viewport;

class ScreenEffects {
public:
    // A flying coin at scale 1 is this wide on the canvas (it lands at the counter icon's size).
    static constexpr float CoinCanvasSize = 300.0f;

    // Draws into the current render target (the picture), over whatever is there.
    static void Draw(const Scene& scene, SceneRenderer& renderer, Painter& painter, const Viewport& view, float time);

    // The pieces, for tests and tools.
    static void DrawCoins(SceneRenderer& renderer, Painter& painter, const Viewport& view, float time);
    static void DrawRewind(const Material& material, SceneRenderer& renderer, Painter& painter, const Viewport& view);
    static void DrawEdgeFlash(const Material& material, Painter& painter, const Viewport& view);
};

}  // namespace ok
