#pragma once
// Batched, anti-aliased vector drawing on an SDL renderer. Shapes are given in a local frame
// (the current Affine maps it to output pixels), tessellated into one vertex buffer and sent to
// SDL_RenderGeometry in as few calls as possible. Edges get a one-pixel alpha fringe, so the
// procedural art looks smooth even on the software renderer. Buffers are reused: after the
// first frames nothing is allocated while drawing.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"

namespace ok {

// Local -> pixel mapping: px = a*x + c*y + tx, py = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Mean pixel length of one local unit (for choosing tessellation detail).
    float Scale() const;
    // this applied after inner: (this * inner)(p) == Apply(inner.Apply(p)).
    Affine operator*(const Affine& inner) const;

    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotation(float degrees);
};

// How every colour drawn is modified: multiplied by tint, blended towards flashColor by flash,
// and its alpha multiplied by alpha (fades, hit flashes and locked looks work on any art).
struct ColorMod {
    Color tint = Color::White();
    Color flashColor = Color::White();
    float flash = 0.0f;
    float alpha = 1.0f;
};

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer = nullptr);

    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    SDL_Renderer* Renderer() const { return renderer_; }

    void SetTransform(const Affine& transform) { transform_ = transform; }
    const Affine& Transform() const { return transform_; }
    void SetColorMod(const ColorMod& mod) { mod_ = mod; }
    const ColorMod& GetColorMod() const { return mod_; }
    void ResetColorMod() { mod_ = ColorMod{}; }

    // All shapes take local coordinates. Polygons must be convex.
    void Polygon(const Vec2* points, int count, Color color);
    void Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color);
    void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color);
    void Rect(float x0, float y0, float x1, float y1, Color color);
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Color color);
    // A rounded rectangle whose colour runs from top (larger y) to bottom.
    void RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Color top, Color bottom);
    void Circle(Vec2 center, float radius, Color color);
    void Ellipse(Vec2 center, float rx, float ry, Color color, float rotationDegrees = 0.0f);
    // A stadium between two centres.
    void Capsule(Vec2 a, Vec2 b, float radius, Color color);
    void Line(Vec2 a, Vec2 b, float width, Color color);
    void Ring(Vec2 center, float radius, float width, Color color);
    // Arc of a ring from startDeg to endDeg (counter-clockwise, 0 = +x).
    void ArcBand(Vec2 center, float radius, float width, float startDeg, float endDeg, Color color);
    // A disc from an inner colour at the centre to an outer colour at the rim (glows, shadows).
    void RadialGradient(Vec2 center, float rx, float ry, Color inner, Color outer);
    // A regular star with `points` tips.
    void Star(Vec2 center, float outer, float inner, int points, Color color, float rotationDegrees = 90.0f);

    // A textured quad: corners in output pixels (clockwise from top-left), texture coordinates
    // 0..1, one colour for the four corners. Quads of the same texture go out in one batch.
    void TexturedQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const SDL_FRect& uv, SDL_Color color);

    // Sends the pending geometry; needed before anything else is drawn (textures, clip changes).
    void Flush();
    // Pixel bounds of the pending geometry; false when nothing is pending.
    bool PendingBounds(float& x0, float& y0, float& x1, float& y1) const;
    // Drops the pending geometry unsent (after measuring it).
    void DiscardPending();
    // Draws a texture (flushing first) into a pixel rectangle, modulated by colour.
    void Texture(SDL_Texture* texture, const SDL_FRect& dst, double angleDegrees, Color color);

    // For tests and statistics.
    std::size_t PendingVertices() const { return vertices_.size(); }
    uint64_t GeometryCalls() const { return geometryCalls_; }
    uint64_t TrianglesSent() const { return trianglesSent_; }

private:
    SDL_Color ToSdl(Color c) const;
    int SegmentsFor(float pixelRadius) const;
    // Emits an anti-aliased convex polygon already in pixel space.
    void FillPixelPolygon(const Vec2* pixels, int count, SDL_Color color);
    void FillPixelPolygonColors(const Vec2* pixels, const SDL_Color* colors, int count);
    // Ellipse outline points (local) into scratch_.
    void EllipsePoints(Vec2 center, float rx, float ry, float rotationDegrees, int segments);
    void RoundRectPoints(float x0, float y0, float x1, float y1, float radius);
    void ToPixels();
    int PushVertex(Vec2 p, SDL_Color c);
    // Shapes without a texture cannot share a batch with textured quads.
    void Untextured() {
        if (batchTexture_ != nullptr) Flush();
    }

    SDL_Renderer* renderer_;
    SDL_Texture* batchTexture_ = nullptr;
    Affine transform_;
    ColorMod mod_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> pixels_;
    std::vector<Vec2> inner_;
    std::vector<SDL_Color> colors_;
    uint64_t geometryCalls_ = 0;
    uint64_t trianglesSent_ = 0;
};

}  // namespace ok
