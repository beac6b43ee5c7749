#pragma once
// Point queries against the 2D colliders of a scene, as a tap's ray along the view direction
// sees them. The first hit is the front-most: smaller depth (z) first, then higher sprite
// order, then the object later in the hierarchy (drawn last). Only active, enabled objects
// that are not marked for destruction take part. Raycast and RaycastClickable walk the scene and
// allocate nothing.
#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace ok {

class Collider2D;
class GameObject;
class Scene;

struct RaycastHit2D {
    GameObject* object = nullptr;
    Collider2D* collider = nullptr;  // null when the hit was a Clickable's sprite rectangle
    explicit operator bool() const { return object != nullptr; }
};

class Physics2D {
public:
    // The front-most collider under the point, whatever it carries. Scene: the active one when null.
    static RaycastHit2D Raycast(Vec2 worldPoint, const Scene* scene = nullptr);
    // The front-most object carrying an enabled Clickable under the point, through its collider
    // or, lacking one, its sprite's rectangle.
    static GameObject* RaycastClickable(Vec2 worldPoint, const Scene* scene = nullptr);
    // Every collider under the point, front-most first (out is cleared first).
    static std::size_t OverlapPointAll(Vec2 worldPoint, std::vector<RaycastHit2D>& out, const Scene* scene = nullptr);
};

}  // namespace ok
