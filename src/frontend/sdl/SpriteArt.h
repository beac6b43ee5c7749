#pragma once
// Procedural art by sprite id ("<category>/<Name>"). Every piece draws inside its sprite's box
// (size w x h in local units, centred on the object, +y up) through the painter's transform, so
// position, scale, rotation and flip come for free. Ids without art of their own get a rounded
// shape in the sprite's colour and size, so new content always draws something sensible.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"
#include "frontend/sdl/Painter.h"

namespace ok {

struct ArtContext {
    Painter* painter = nullptr;
    Vec2 size{1.0f, 1.0f};
    Color color = Color::White();  // the sprite's colour, opaque (its alpha goes to the painter)
    bool customColor = false;      // false when the sprite keeps the default white
    float time = 0.0f;             // seconds since the front end opened, for idle motion
    float phase = 0.0f;            // per-object offset so crowds do not move in step
    std::string_view state;        // the animator's state, empty without one
    float stateTime = 0.0f;
    std::string_view id;
    // Set when the caller applies the art's own fade (death fades) itself, as the picture cache
    // does: the art then leaves the painter's alpha alone.
    bool fadeApart = false;

    Painter& P() const { return *painter; }
    Color Main(Color fallback) const { return customColor ? color : fallback; }
};

using ArtFn = void (*)(const ArtContext&);
// For art that can be kept as pictures: reduces the live state to the few poses the art tells
// apart (filling `pose`'s state and state time with a representative) and returns its key.
using PoseFn = uint32_t (*)(const ArtContext& live, ArtContext& pose);
// The art's own fade for the live state (1 = opaque), applied when a picture is blitted.
using FadeFn = float (*)(const ArtContext& live);

struct ArtEntry {
    ArtFn draw = nullptr;
    // Drawn for every object of this art before any world sprite (ground layers that must sit
    // under all neighbours, such as the crust under the path's joints).
    ArtFn under = nullptr;
    // Without a pose function the art is drawn as shapes every frame.
    PoseFn pose = nullptr;
    FadeFn fade = nullptr;
    // Art that moves with time repeats every `period` seconds (its rates are whole multiples of
    // 2*pi/period); it is kept as `frames` pictures over the period. 0: it does not move.
    float period = 0.0f;
    uint16_t frames = 0;
    // Never changes once drawn (ground, path, spots): may go into the cached background layer.
    bool ground = false;
};

// The pose function of art that ignores the animator's state.
uint32_t StillPose(const ArtContext& live, ArtContext& pose);

class SpriteArt {
public:
    SpriteArt();

    // The art for an id; the fallback entry when the id has none.
    const ArtEntry& Find(std::string_view id) const;
    bool Has(std::string_view id) const;
    void Draw(std::string_view id, const ArtContext& context) const;
    static void DrawFallback(const ArtContext& context);

    void Register(std::string id, ArtEntry entry);
    std::size_t Count() const { return table_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, ArtEntry, Hash, std::equal_to<>> table_;
    ArtEntry fallback_;
};

// Registration of each family (one file each).
void RegisterWorldArt(SpriteArt& art);
void RegisterEnemyArt(SpriteArt& art);
void RegisterTowerArt(SpriteArt& art);
void RegisterBulletArt(SpriteArt& art);
void RegisterEffectArt(SpriteArt& art);
void RegisterRewardArt(SpriteArt& art);
void RegisterDroneArt(SpriteArt& art);

// Colour helpers shared by the art files.
namespace art {
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Shade(Color c, float k);   // darker for k < 1, lighter (towards white) for k > 1
Color Alpha(Color c, float a);
// A stable pseudo-random value in [0, 1) from a seed and an index.
float Hash01(uint32_t seed, uint32_t index);
// Draws with the painter's transform temporarily scaled by the box, so shapes are given in the
// unit box [-0.5, 0.5]^2.
// A padlock (shackle, body, keyhole) whose body is centred at `centre`, `size` wide, in the
// painter's current frame; the shackle rises above it.
void Padlock(Painter& painter, Vec2 centre, float size, Color body);
class UnitBox {
public:
    UnitBox(const ArtContext& ctx, Vec2 offset = {}, float extraScale = 1.0f);
    ~UnitBox();
    UnitBox(const UnitBox&) = delete;
    UnitBox& operator=(const UnitBox&) = delete;

private:
    Painter& painter_;
    Affine saved_;
};
}  // namespace art

}  // namespace ok
