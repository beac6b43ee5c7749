/*
 * Turns shapes into coloured triangles and collects them until Flush hands them to SDL. Outline
 * shapes are built in scratch_, mapped into pixels_ by ToPixels and appended by the polygon fill,
 * while bands, glows and textured quads write their vertices directly. These work buffers are
 * shared, so one shape must be finished before the next one starts. The pending geometry has a
 * single texture, or none, and a change of texture forces a flush first. The transform and colour
 * modifier are applied when a shape is added, so later changes don't affect pending geometry.
 */
#include "frontend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace ok {

namespace {

constexpr float kFringe = 0.5f;  // half the anti-aliasing band, pixels

Vec2 Perp(Vec2 v) { return {v.y, -v.x}; }

// The test is written as a negated comparison so that NaN also gives 0. In between it rounds to
// nearest: 0.5 becomes 128.
uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// Square root of the determinant's size, so rotation and mirroring don't change it. Scaling by 2
// and 8 gives 4, the geometric mean.
float Affine::Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Affine Affine::operator*(const Affine& in) const {
    Affine r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

// Positive angles turn +x towards +y, which looks clockwise where y points down.
Affine Affine::Rotation(float degrees) {
    const float rad = degrees * math::kDegToRad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs, sn, -sn, cs, 0, 0};
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(1 << 14);
    indices_.reserve(1 << 15);
    scratch_.reserve(256);
    pixels_.reserve(256);
    inner_.reserve(256);
    colors_.reserve(256);
}

SDL_Color Painter::ToSdl(Color c) const {
    float r = c.r * mod_.tint.r;
    float g = c.g * mod_.tint.g;
    float b = c.b * mod_.tint.b;
    const float a = c.a * mod_.tint.a * mod_.alpha;
    // The flash is blended in after the tint, so the flash colour itself is not tinted, and alpha
    // is left alone. A red of 0.2 with flash 0.5 towards 1.0 becomes 0.6.
    if (mod_.flash > 0.0f) {
        const float f = math::Clamp01(mod_.flash);
        r += (mod_.flashColor.r - r) * f;
        g += (mod_.flashColor.g - g) * f;
        b += (mod_.flashColor.b - b) * f;
    }
    return SDL_Color{ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

int Painter::SegmentsFor(float pixelRadius) const {
    const float r = std::fabs(pixelRadius);
    // NaN, infinite and huge radii stop here, before the cast to int below, which could not hold
    // them. Normal sizes grow slowly: 20 pixels gives 19 segments, and the cap of 80 is reached
    // near 131 pixels.
    if (!(r < 1e6f)) return 8;
    if (r < 3.0f) return 6;
    return std::clamp(static_cast<int>(8.0f + r * 0.55f), 8, 80);
}

// The returned index only holds until the next Flush or DiscardPending, which empty the buffer.
int Painter::PushVertex(Vec2 p, SDL_Color c) {
    SDL_Vertex v;
    v.position = SDL_FPoint{p.x, p.y};
    v.color = c;
    v.tex_coord = SDL_FPoint{0, 0};
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

// Mapping comes before the fringe is added, so the soft edge keeps its width in pixels whatever
// the transform's scale.
void Painter::ToPixels() {
    pixels_.clear();
    for (const Vec2& p : scratch_) pixels_.push_back(transform_.Apply(p));
}

// Overwrites colors_, so a caller with its own colours per point must call FillPixelPolygonColors
// directly.
void Painter::FillPixelPolygon(const Vec2* px, int n, SDL_Color color) {
    colors_.assign(static_cast<std::size_t>(std::max(n, 0)), color);
    FillPixelPolygonColors(px, colors_.data(), n);
}

void Painter::FillPixelPolygonColors(const Vec2* px, const SDL_Color* colors, int n) {
    if (n < 3) return;
    Untextured();
    float area = 0.0f;
    // The shoelace sum is twice the signed area. Its sign tells the winding, which a mirroring
    // transform can reverse, and the normals below are flipped to match, so callers may give
    // points in either order. NaN or infinite points make the sum non-finite and drop the shape.
    for (int i = 0; i < n; ++i) area += Vec2::Cross(px[i], px[(i + 1) % n]);
    if (!std::isfinite(area) || std::fabs(area) < 1e-6f) return;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    // Shapes a few pixels across gain nothing from a fringe; skipping it halves their cost.
    if (std::fabs(area) < 12.0f) {
        // The sum is doubled, so this covers shapes under 6 square pixels. A 2x2 square gives 8
        // and costs 2 triangles; with the fringe it would cost 10.
        const int first = static_cast<int>(vertices_.size());
        for (int i = 0; i < n; ++i) PushVertex(px[i], colors[i]);
        for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        return;
    }

    inner_.clear();
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const Vec2 prev = px[(i + n - 1) % n];
        const Vec2 next = px[(i + 1) % n];
        const Vec2 n0 = Perp(px[i] - prev).Normalized() * sign;
        const Vec2 n1 = Perp(next - px[i]).Normalized() * sign;
        // The corner moves along the bisector of its two edge normals, lengthened so that both
        // edges shift by exactly kFringe. At a square corner cosHalf is 0.707, so the corner moves
        // 0.707 pixels and each edge 0.5. The floor of 0.5 limits the stretch to double, or tips
        // sharper than 60 degrees would grow long spikes.
        Vec2 normal = (n0 + n1).Normalized();
        const float cosHalf = Vec2::Dot(normal, n0);
        normal *= 1.0f / std::max(cosHalf, 0.5f);
        PushVertex(px[i] - normal * kFringe, colors[i]);
        // Despite its name, inner_ collects the outer ring. It is kept aside so that the solid
        // ring takes indices base to base + n - 1 and the clear ring the next n, the layout the
        // index loops rely on.
        inner_.push_back(px[i] + normal * kFringe);
    }
    for (int i = 0; i < n; ++i) {
        SDL_Color clear = colors[i];
        clear.a = 0;
        PushVertex(inner_[static_cast<std::size_t>(i)], clear);
    }
    // A fan from the first vertex covers the solid part, which is why the polygon has to be
    // convex.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    // Two triangles per edge join the solid ring to the clear one; alpha falls to zero across
    // them.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int si = base + i, sj = base + j, oi = base + n + i, oj = base + n + j;
        indices_.insert(indices_.end(), {si, sj, oj, si, oj, oi});
    }
}

void Painter::Polygon(const Vec2* points, int count, Color color) {
    scratch_.assign(points, points + std::max(count, 0));
    ToPixels();
    FillPixelPolygon(pixels_.data(), count, ToSdl(color));
}

void Painter::Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color) {
    const Vec2 pts[3] = {p0, p1, p2};
    Polygon(pts, 3, color);
}

void Painter::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color) {
    const Vec2 pts[4] = {p0, p1, p2, p3};
    Polygon(pts, 4, color);
}

void Painter::Rect(float x0, float y0, float x1, float y1, Color color) {
    Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

void Painter::RoundRectPoints(float x0, float y0, float x1, float y1, float radius) {
    // Swapped corners are put in order first, as the clamp below needs an upper bound that is not
    // negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(x1 - x0, y1 - y0));
    scratch_.clear();
    if (r <= 0.0f) {
        scratch_.insert(scratch_.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        return;
    }
    // Segments for each corner arc. A 10 pixel radius gives 13 / 4 = 3, so four points per corner
    // and 16 in all. The straight sides come from joining one arc's end to the next one's start.
    const int quarter = std::max(2, SegmentsFor(r * transform_.Scale()) / 4);
    const Vec2 centers[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= quarter; ++i) {
            const float ang = (starts[k] + 90.0f * static_cast<float>(i) / static_cast<float>(quarter)) * math::kDegToRad;
            scratch_.push_back(centers[k] + Vec2{std::cos(ang), std::sin(ang)} * r);
        }
    }
}

void Painter::RoundRect(float x0, float y0, float x1, float y1, float radius, Color color) {
    RoundRectPoints(x0, y0, x1, y1, radius);
    ToPixels();
    FillPixelPolygon(pixels_.data(), static_cast<int>(pixels_.size()), ToSdl(color));
}

void Painter::RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Color top, Color bottom) {
    RoundRectPoints(x0, y0, x1, y1, radius);
    const float lo = std::min(y0, y1);
    // The floor keeps a rectangle of zero height from dividing by zero.
    const float span = std::max(std::fabs(y1 - y0), 1e-6f);
    colors_.clear();
    // Heights are read from the local points, before ToPixels, so the gradient turns with the
    // shape. With y from 0 to 4, a point at y = 1 lies a quarter of the way from bottom to top.
    for (const Vec2& p : scratch_) colors_.push_back(ToSdl(Color::Lerp(bottom, top, (p.y - lo) / span)));
    ToPixels();
    // colors_ is read while FillPixelPolygonColors only touches inner_ and the buffers.
    FillPixelPolygonColors(pixels_.data(), colors_.data(), static_cast<int>(pixels_.size()));
}

void Painter::EllipsePoints(Vec2 center, float rx, float ry, float rotationDegrees, int segments) {
    scratch_.clear();
    const float rot = rotationDegrees * math::kDegToRad;
    const float cr = std::cos(rot), sr = std::sin(rot);
    for (int i = 0; i < segments; ++i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(t) * rx, y = std::sin(t) * ry;
        scratch_.push_back(center + Vec2{x * cr - y * sr, x * sr + y * cr});
    }
}

void Painter::Circle(Vec2 center, float radius, Color color) { Ellipse(center, radius, radius, color); }

void Painter::Ellipse(Vec2 center, float rx, float ry, Color color, float rotationDegrees) {
    // The longer radius, in pixels, sets the detail, so a flat ellipse is still smooth at its far
    // ends.
    const int segments = SegmentsFor(std::max(std::fabs(rx), std::fabs(ry)) * transform_.Scale());
    EllipsePoints(center, rx, ry, rotationDegrees, segments);
    ToPixels();
    FillPixelPolygon(pixels_.data(), segments, ToSdl(color));
}

void Painter::Capsule(Vec2 a, Vec2 b, float radius, Color color) {
    const Vec2 axis = (b - a).Normalized();
    // Coinciding centres leave no direction to build on, and the shape is then just a circle.
    if (axis.SqrLength() == 0.0f) {
        Circle(a, radius, color);
        return;
    }
    const float base = std::atan2(axis.y, axis.x);
    const int half = std::max(3, SegmentsFor(radius * transform_.Scale()) / 2);
    scratch_.clear();
    // A half circle around b, then one around a, both turning the same way, so the joins form the
    // long sides. From (0,0) to (4,0) with radius 1 the outline runs (4,-1) to (4,1), then (0,1)
    // to (0,-1).
    for (int i = 0; i <= half; ++i) {
        const float t = base - math::kPi * 0.5f + math::kPi * static_cast<float>(i) / static_cast<float>(half);
        scratch_.push_back(b + Vec2{std::cos(t), std::sin(t)} * radius);
    }
    for (int i = 0; i <= half; ++i) {
        const float t = base + math::kPi * 0.5f + math::kPi * static_cast<float>(i) / static_cast<float>(half);
        scratch_.push_back(a + Vec2{std::cos(t), std::sin(t)} * radius);
    }
    ToPixels();
    FillPixelPolygon(pixels_.data(), static_cast<int>(pixels_.size()), ToSdl(color));
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 side = Perp((b - a).Normalized()) * (width * 0.5f);
    // Zero length or zero width leaves nothing to draw. The ends are cut flat at a and b; Capsule
    // gives round ones.
    if (side.SqrLength() == 0.0f) return;
    Quad(a - side, b - side, b + side, a + side, color);
}

void Painter::Ring(Vec2 center, float radius, float width, Color color) {
    ArcBand(center, radius, width, 0.0f, 360.0f, color);
}

void Painter::ArcBand(Vec2 center, float radius, float width, float startDeg, float endDeg, Color color) {
    const float sweep = endDeg - startDeg;
    if (!(std::fabs(sweep) > 0.0f) || !(width > 0.0f)) return;
    // Must come before base is taken: a flush empties vertices_, and indices counted from the old
    // size would point past the new geometry.
    Untextured();
    // A full turn reuses its first spoke as its last, so no seam shows; an open arc needs one
    // spoke more than it has steps. With 40 segments to a full circle, 90 degrees takes 10 steps
    // and 11 spokes.
    const bool closed = std::fabs(sweep) >= 359.999f;
    const int full = SegmentsFor((radius + width * 0.5f) * transform_.Scale());
    const int steps = std::max(2, static_cast<int>(static_cast<float>(full) * std::min(std::fabs(sweep), 360.0f) / 360.0f));
    const SDL_Color solid = ToSdl(color);
    SDL_Color clear = solid;
    clear.a = 0;
    const int count = closed ? steps : steps + 1;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) {
        const float t = (startDeg + sweep * static_cast<float>(i) / static_cast<float>(steps)) * math::kDegToRad;
        const Vec2 dir{std::cos(t), std::sin(t)};
        const Vec2 outer = transform_.Apply(center + dir * (radius + width * 0.5f));
        const Vec2 inner = transform_.Apply(center + dir * (radius - width * 0.5f));
        const Vec2 out = (outer - inner).Normalized();
        const float thickness = Vec2::Distance(outer, inner);
        SDL_Color c = solid;
        Vec2 so = outer - out * kFringe, si = inner + out * kFringe;
        // A band thinner than a pixel has no room for a solid core. Both core points meet in the
        // middle and alpha shrinks with the thickness instead: 0.25 pixels is drawn at a quarter
        // of the alpha.
        if (thickness < 2.0f * kFringe) {
            so = si = (outer + inner) * 0.5f;
            c.a = static_cast<uint8_t>(static_cast<float>(c.a) * std::max(thickness, 0.0f) / (2.0f * kFringe));
        }
        PushVertex(outer + out * kFringe, clear);
        PushVertex(so, c);
        PushVertex(si, c);
        PushVertex(inner - out * kFringe, clear);
    }
    // Each spoke has four vertices from outside to inside: clear, solid, solid, clear. The three
    // strips between neighbouring spokes are therefore fringe, core, fringe.
    const int segs = closed ? count : count - 1;
    for (int i = 0; i < segs; ++i) {
        const int p = base + 4 * i;
        const int q = base + 4 * ((i + 1) % count);
        for (int k = 0; k < 3; ++k) {
            indices_.insert(indices_.end(), {p + k, q + k, q + k + 1, p + k, q + k + 1, p + k + 1});
        }
    }
}

void Painter::RadialGradient(Vec2 center, float rx, float ry, Color inner, Color outer) {
    const int segments = SegmentsFor(std::max(std::fabs(rx), std::fabs(ry)) * transform_.Scale());
    Untextured();
    // The centre is one vertex shared by the whole fan, and the colour blends from it to the rim.
    // No fringe is added, so the edge is soft only when the outer colour is transparent.
    const int base = PushVertex(transform_.Apply(center), ToSdl(inner));
    const SDL_Color rim = ToSdl(outer);
    for (int i = 0; i < segments; ++i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        PushVertex(transform_.Apply(center + Vec2{std::cos(t) * rx, std::sin(t) * ry}), rim);
    }
    for (int i = 0; i < segments; ++i) {
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % segments});
    }
}

void Painter::Star(Vec2 center, float outer, float inner, int points, Color color, float rotationDegrees) {
    points = std::clamp(points, 3, 32);
    // A star is not convex: draw the core polygon and one triangle per tip.
    scratch_.clear();
    // Core corners sit half a step off the tips. With four points and a rotation of 90, tips are
    // at 90, 180, 270 and 360 degrees and corners at 135, 225, 315 and 405.
    for (int i = 0; i < points; ++i) {
        const float t = (rotationDegrees + 360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(points)) * math::kDegToRad;
        scratch_.push_back(center + Vec2{std::cos(t), std::sin(t)} * inner);
    }
    ToPixels();
    FillPixelPolygon(pixels_.data(), points, ToSdl(color));
    for (int i = 0; i < points; ++i) {
        const float t = (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(points)) * math::kDegToRad;
        const float t0 = (rotationDegrees + 360.0f * (static_cast<float>(i) - 0.5f) / static_cast<float>(points)) * math::kDegToRad;
        const float t1 = (rotationDegrees + 360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(points)) * math::kDegToRad;
        // The base is pulled in by 2 percent so the tip overlaps the core, hiding the seam their
        // two soft edges would leave. Triangle reuses scratch_ and pixels_, so the core has to be
        // emitted before this loop.
        Triangle(center + Vec2{std::cos(t0), std::sin(t0)} * inner * 0.98f, center + Vec2{std::cos(t), std::sin(t)} * outer,
                 center + Vec2{std::cos(t1), std::sin(t1)} * inner * 0.98f, color);
    }
}

// Neither the transform nor the colour modifier is applied here; corners and colour are used as
// given.
void Painter::TexturedQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const SDL_FRect& uv, SDL_Color color) {
    if (texture == nullptr) return;
    // Pending untextured shapes have a null batchTexture_ and so are sent here too. The new
    // texture is set after Flush, because Flush resets it.
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    const SDL_FPoint tex[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex v;
        v.position = SDL_FPoint{corners[i].x, corners[i].y};
        v.color = color;
        v.tex_coord = tex[i];
        vertices_.push_back(v);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool Painter::PendingBounds(float& x0, float& y0, float& x1, float& y1) const {
    // With nothing pending the four outputs are left unwritten. Otherwise the bounds include the
    // fringe, as they cover every vertex.
    if (indices_.empty()) return false;
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const SDL_Vertex& v : vertices_) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

void Painter::DiscardPending() {
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void Painter::Flush() {
    // Without a renderer the geometry is dropped rather than kept, so the buffers cannot pile up.
    if (renderer_ != nullptr && !indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++geometryCalls_;
        trianglesSent_ += indices_.size() / 3;
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void Painter::Texture(SDL_Texture* texture, const SDL_FRect& dst, double angleDegrees, Color color) {
    if (texture == nullptr) return;
    // Earlier shapes must reach SDL first, or they would appear on top of this texture.
    Flush();
    const SDL_Color c = ToSdl(color);
    // SDL keeps these values on the texture itself, so they are set on every draw and remain
    // afterwards.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angleDegrees, nullptr, SDL_FLIP_NONE);
}

}  // namespace ok
