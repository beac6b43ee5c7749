/*
 * Supplies the small value types and scalar helpers for geometry and colour. The vectors work
 * component by component and are passed by value, and nothing here keeps state. Interpolation with
 * Lerp does not clamp t, whereas SmoothStep does. Rotated is defined at the end because it needs
 * the degree conversion constant declared after Vec2.
 */
#pragma once
// Value types of the scene: 2D and 3D vectors (z of a position is depth) and RGBA colours.
// Normalising a zero vector yields zero, never NaN.
#include <algorithm>
#include <cmath>

namespace ok {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison with no tolerance: results that differ by a rounding error are unequal, and
    // a vector holding NaN does not even equal itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing distances as long as the other side is
    // squared too.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        const float len = Length();
        // The threshold also catches lengths so small that dividing by them would be meaningless;
        // those give zero as well.
        return len > 1e-12f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The sign tells the turn from a to b: (1, 0) with (0, 1) gives 1, the swapped order gives -1,
    // and parallel vectors give 0.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // A t outside [0, 1] runs past the ends: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Counter-clockwise rotation by an angle in degrees.
    Vec2 Rotated(float degrees) const;
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at depth 0.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 XY() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        const float len = Length();
        return len > 1e-12f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels, and the colour is not premultiplied by it.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// t wrapped into [0, length) and bounced between 0 and length; 0 for a length <= 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t)) return 0.0f;
    // Using floor rather than truncation makes negative t wrap upwards: t = -1, length = 3 gives
    // -1 - (-1 * 3) = 2.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length, as for a tiny negative t, or just below zero; both
    // become 0 to keep the range half-open.
    return r < length ? (r < 0.0f ? 0.0f : r) : 0.0f;
}
inline float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, 2.0f * length);
    // One full cycle is twice the length. With length 3, t = 5 stays 5 in [0, 6) and gives 3 - |5
    // - 3| = 1, on the way back down; t = 3 gives the peak, 3.
    return length - std::fabs(r - length);
}
// Hermite smoothstep of t in [0, 1], clamped.
constexpr float SmoothStep(float from, float to, float t) {
    const float u = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 gives a weight of 0.0625 * 2.5 = 0.15625, so from
    // 10 to 20 the result is 11.5625.
    return from + (to - from) * (u * u * (3.0f - 2.0f * u));
}
}  // namespace math

inline Vec2 Vec2::Rotated(float degrees) const {
    const float rad = degrees * math::kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {x * c - y * s, x * s + y * c};
}

}  // namespace ok
