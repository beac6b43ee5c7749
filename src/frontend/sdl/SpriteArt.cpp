/*
 * Maps sprite ids to drawing functions and supplies colour, hash and transform helpers for the
 * art. Constructing the table sets the fallback entry and lets each art family register its own
 * ids; drawing then looks an id up and calls its function, or the fallback tile for an unknown id.
 */
#include "frontend/sdl/SpriteArt.h"

#include <algorithm>
#include <cmath>

namespace ok {

namespace art {

// Later shapes cover earlier ones, so the shackle comes first and its legs vanish behind the body,
// and the keyhole comes last.
void Padlock(Painter& p, Vec2 centre, float size, Color body) {
    const float h = size * 0.8f;
    p.ArcBand({centre.x, centre.y + h * 0.45f}, size * 0.3f, size * 0.16f, 0.0f, 180.0f, Shade(body, 0.7f));
    p.Line({centre.x - size * 0.3f, centre.y + h * 0.2f}, {centre.x - size * 0.3f, centre.y + h * 0.46f}, size * 0.16f, Shade(body, 0.7f));
    p.Line({centre.x + size * 0.3f, centre.y + h * 0.2f}, {centre.x + size * 0.3f, centre.y + h * 0.46f}, size * 0.16f, Shade(body, 0.7f));
    p.RoundRect(centre.x - size * 0.5f, centre.y - h * 0.5f, centre.x + size * 0.5f, centre.y + h * 0.5f, size * 0.14f, body);
    p.RoundRect(centre.x - size * 0.42f, centre.y + h * 0.12f, centre.x + size * 0.42f, centre.y + h * 0.4f, size * 0.08f,
                Shade(body, 1.3f));
    p.Circle({centre.x, centre.y + h * 0.02f}, size * 0.11f, Hex(0x2A1B10));
    p.Rect(centre.x - size * 0.04f, centre.y - h * 0.3f, centre.x + size * 0.04f, centre.y, Hex(0x2A1B10));
}

Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Below 1 the channels are multiplied; above 1 they move towards white by k - 1, so k = 1.35 turns
// 0.2 into 0.48 and 2 or more gives white. Alpha is kept.
Color Shade(Color c, float k) {
    if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
    const float t = std::min(k - 1.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Color Alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

float Hash01(uint32_t seed, uint32_t index) {
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

UnitBox::UnitBox(const ArtContext& ctx, Vec2 offset, float extraScale) : painter_(ctx.P()), saved_(ctx.P().Transform()) {
    // Scaling applies before the translation, so `offset` is in fractions of the box and is not
    // affected by extraScale. The destructor restores the saved transform, so nested boxes must
    // end in reverse order.
    painter_.SetTransform(saved_ * Affine::Translation({offset.x * ctx.size.x, offset.y * ctx.size.y}) *
                          Affine::Scaling(ctx.size.x * extraScale, ctx.size.y * extraScale));
}

UnitBox::~UnitBox() { painter_.SetTransform(saved_); }

}  // namespace art

// Clears the state and its time so that all states share key 0 and one picture.
uint32_t StillPose(const ArtContext&, ArtContext& pose) {
    pose.state = {};
    pose.stateTime = 0.0f;
    return 0;
}

SpriteArt::SpriteArt() {
    fallback_.draw = &SpriteArt::DrawFallback;
    RegisterWorldArt(*this);
    RegisterEnemyArt(*this);
    RegisterTowerArt(*this);
    RegisterBulletArt(*this);
    RegisterEffectArt(*this);
    RegisterRewardArt(*this);
    RegisterDroneArt(*this);
}

// Registering an id again replaces its entry.
void SpriteArt::Register(std::string id, ArtEntry entry) { table_[std::move(id)] = entry; }

const ArtEntry& SpriteArt::Find(std::string_view id) const {
    auto it = table_.find(id);
    return it != table_.end() ? it->second : fallback_;
}

bool SpriteArt::Has(std::string_view id) const { return table_.find(id) != table_.end(); }

void SpriteArt::Draw(std::string_view id, const ArtContext& context) const {
    const ArtEntry& entry = Find(id);
    if (entry.draw != nullptr) entry.draw(context);
}

void SpriteArt::DrawFallback(const ArtContext& ctx) {
    // A soft rounded tile: darker rim, the sprite's colour filling the middle, a sheen on top.
    const float w = ctx.size.x * 0.5f, h = ctx.size.y * 0.5f;
    const float r = std::min(w, h) * 0.45f;
    const Color fill = ctx.color;
    Painter& p = ctx.P();
    p.RoundRect(-w, -h, w, h, r, art::Shade(fill, 0.72f));
    const float rim = std::min(w, h) * 0.12f;
    // The inner radius shrinks by the rim width to keep the rim even round the corners.
    p.RoundRect(-w + rim, -h + rim, w - rim, h - rim, std::max(r - rim, 0.0f), fill);
    p.RoundRect(-w + rim * 2.0f, h * 0.55f, w - rim * 2.0f, h - rim * 1.6f, r * 0.5f, art::Alpha(art::Shade(fill, 1.35f), 0.55f));
}

}  // namespace ok
