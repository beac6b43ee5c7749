#pragma once
// Draws a scene graph generically: the themed table top, then every active world object with a
// Sprite as its procedural art (far to near by depth, then by sorting order), particles, health
// bars and world texts, and last the UI canvas (RectTransform objects, in hierarchy order, so
// later siblings sit on top). Lists are reused between frames.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/ParticleSystem.h"
#include "frontend/sdl/SpriteArt.h"
#include "frontend/sdl/SpriteCache.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/Viewport.h"

namespace ok {

class GameObject;
class Scene;
class Sprite;
class Text;
class HealthBar;

enum class Backdrop { Kitchen, Station, Jungle, None };
Backdrop BackdropForTheme(std::string_view theme);

class SceneRenderer {
public:
    SceneRenderer(Painter& painter, TextCache& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Keeps art as pictures and the ground (table, path, spots) as one layer from now on, when
    // the renderer can; without this (or on renderers that cannot) everything is drawn as shapes.
    bool OpenCaches(SDL_Renderer* renderer);
    void CloseCaches();
    // Shapes every frame even with the caches open (comparisons, tests).
    void SetCachesEnabled(bool enabled) { cachesEnabled_ = enabled; }

    void SetBackdrop(Backdrop backdrop) { backdrop_ = backdrop; }
    Backdrop GetBackdrop() const { return backdrop_; }
    // The UI object the pointer is pressing (drawn pressed), or null.
    void SetPressed(const GameObject* pressed) { pressed_ = pressed; }

    // Draws into the current render target, which is the picture (0,0 = its top-left).
    void Render(const Scene& scene, const Viewport& view, float time, float dt);

    // Draws a label centred (or aligned) in a picture-pixel box, fitted to it (shrunk, then
    // wrapped); a box of width 0 draws it unfitted, centred on (left, top). drawScale is how far
    // an animation has scaled the box: the label is fitted at full scale and drawn scaled.
    // Used by overlays too.
    void DrawLabel(std::string_view text, float pixelSize, Color color, float left, float top, float width,
                   float height, int align /* -1 left, 0 centre, 1 right */, float drawScale = 1.0f);

    // How the UI object's text is laid out when drawn (its box fitted at full scale); null when
    // it has no text or no box. For checks that every label fits.
    const TextFit* FitOf(const GameObject& object, const Viewport& view);

    const SpriteArt& Art() const { return art_; }
    ParticleSystem& Particles() { return particles_; }
    const SpriteCache& Pictures() const { return cache_; }
    uint64_t GroundRebuilds() const { return groundRebuilds_; }
    // What the last frame drew, for tests and the debug overlay.
    std::size_t WorldItemCount() const { return world_.size(); }
    std::size_t UiItemCount() const { return ui_.size(); }

private:
    struct WorldItem {
        const GameObject* object;
        Affine transform;  // object local -> world
        float z;
        int order;
        uint32_t sequence;
        uint8_t kind;  // 0 sprite, 1 text, 2 health bar
    };
    struct UiItem {
        const GameObject* object;
        bool pressed;
    };

    struct LabelBox {
        float left = 0, top = 0, width = 0, height = 0;  // picture pixels, as scaled now
        float pixelSize = 0;                            // the text's size at full scale
        float scale = 0;                                // how far animations scale the box
    };
    static LabelBox LabelBoxOf(const GameObject& object, const Viewport& view);
    // A label with colour tags, run by run on one line (a disabled look forces one colour).
    void DrawTaggedLabel(std::string_view text, const LabelBox& box, std::optional<Color> forced, Color ink, int align);

    void Collect(const GameObject& object, const Affine& parent, float parentZ, float dt, bool pressed);
    void DrawBackdrop(const Viewport& view, float time);
    void DrawBlurWash(const Viewport& view);
    void DrawSprite(const WorldItem& item, const Affine& toPicture, float time, bool under);
    bool DrawPicture(const ArtEntry& entry, const ArtContext& live, const Affine& transform, const ColorMod& mod);
    // How many leading world items go into the ground layer (0: no layer this frame).
    std::size_t GroundItems() const;
    uint64_t GroundItemHash(const WorldItem& item) const;
    // Also tracks which ground items keep changing (those stay out of the layer).
    uint64_t GroundSignature(std::size_t count, const Viewport& view);
    bool DrawGround(std::size_t count, const Viewport& view, float time);
    void DrawHealthBar(const WorldItem& item, const Affine& toPicture);
    void DrawWorldText(const WorldItem& item, const Affine& toPicture, float pixelsPerCanvas);
    void DrawUi(const UiItem& item, const Viewport& view, float time);

    Painter& painter_;
    TextCache& text_;
    SpriteArt art_;
    ParticleSystem particles_;
    Backdrop backdrop_ = Backdrop::Kitchen;
    const GameObject* pressed_ = nullptr;
    std::vector<WorldItem> world_;
    std::vector<WorldItem> overlays_;  // health bars and world texts, drawn above all sprites
    std::vector<UiItem> ui_;
    uint32_t sequence_ = 0;
    PixelRect picture_;
    SpriteCache cache_;
    bool cachesEnabled_ = true;
    SDL_Texture* ground_ = nullptr;
    int groundW_ = 0, groundH_ = 0;
    uint64_t groundSignature_ = 0;
    uint64_t groundRebuilds_ = 0;
    std::vector<uint64_t> groundHashes_;
    std::vector<uint32_t> groundChanged_;  // frame of the last change, 0: never changed
    std::vector<uint8_t> groundLive_;
    // A ground that changes all the time is drawn as shapes for a while rather than rebuilt.
    uint32_t groundFrame_ = 0, groundWindowStart_ = 0, groundRebuildsInWindow_ = 0, groundPausedUntil_ = 0;
};

}  // namespace ok
