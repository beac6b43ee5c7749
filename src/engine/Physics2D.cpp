/*
 * Answers point queries by walking a scene tree in pre-order and testing the point against the
 * active objects. The walk hands each visited object to a callback together with a running index;
 * a probe decides whether the point hits it, and a hit becomes a candidate carrying what is needed
 * to rank it. Single-hit queries keep just the best candidate so far, while the overlap query
 * collects the candidates and sorts them.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

namespace ok {
namespace {

struct Candidate {
    RaycastHit2D hit;
    float depth = 0.0f;
    int order = 0;
    std::size_t visit = 0;  // pre-order index: later draws on top
};

// a is in front of b.
bool InFront(const Candidate& a, const Candidate& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.order != b.order) return a.order > b.order;
    // Visit numbers are unique within one walk, so two different candidates never tie and the
    // unstable std::sort still gives one fixed order.
    return a.visit > b.visit;
}

bool SpriteContains(const GameObject& go, const Sprite& sprite, Vec2 p) {
    const Transform& t = go.GetTransform();
    const Vec3 scale = t.LossyScale();
    // Undoing the rotation lets a turned sprite be tested as an upright box centred on its
    // position. Edges count as inside, and fabs keeps a mirrored scale usable: size 2 with scale
    // -3 gives a half width of 3.
    const Vec2 local = (p - t.Position().XY()).Rotated(-t.Rotation());
    const float hx = std::fabs(sprite.size.x * scale.x) * 0.5f;
    const float hy = std::fabs(sprite.size.y * scale.y) * 0.5f;
    return std::fabs(local.x) <= hx && std::fabs(local.y) <= hy;
}

enum class Filter { AnyCollider, Clickable };

template <class Visit>
void Walk(const GameObject& o, std::size_t& counter, Visit&& visit) {
    // Returning before the recursion drops the whole subtree, so children of an inactive object
    // cannot be hit even when active themselves.
    if (!o.ActiveSelf() || o.IsDestroyPending()) return;
    visit(o, counter++);
    for (const auto& child : o.Children()) Walk(*child, counter, visit);
}

template <class Visit>
void WalkScene(const Scene* scene, Visit&& visit) {
    if (scene == nullptr) scene = SceneManager::Get().ActiveScene();
    if (scene == nullptr) return;
    std::size_t counter = 0;
    for (const auto& root : scene->Roots()) Walk(*root, counter, visit);
}

bool Probe(const GameObject& o, Vec2 p, Filter filter, RaycastHit2D& hit) {
    if (filter == Filter::Clickable) {
        const Clickable* c = o.GetComponent<Clickable>();
        if (c == nullptr || !c->IsEnabled()) return false;
    }
    GameObject* self = const_cast<GameObject*>(&o);
    if (Collider2D* col = o.GetComponent<Collider2D>()) {
        // A collider decides alone: when it is disabled or missed, the sprite rectangle is not
        // tried.
        if (!col->IsEnabled() || !col->Contains(p)) return false;
        hit = {self, col};
        return true;
    }
    if (filter != Filter::Clickable) return false;
    const Sprite* sprite = o.GetComponent<Sprite>();
    if (sprite == nullptr || !SpriteContains(o, *sprite, p)) return false;
    hit = {self, nullptr};
    return true;
}

Candidate Describe(const GameObject& o, const RaycastHit2D& hit, std::size_t visit) {
    const Sprite* sprite = o.GetComponent<Sprite>();
    // Objects without a sprite rank as order 0.
    return {hit, o.GetTransform().Position().z, sprite != nullptr ? sprite->order : 0, visit};
}

RaycastHit2D First(Vec2 p, const Scene* scene, Filter filter) {
    Candidate best;
    WalkScene(scene, [&](const GameObject& o, std::size_t visit) {
        RaycastHit2D hit;
        if (!Probe(o, p, filter, hit)) return;
        const Candidate c = Describe(o, hit, visit);
        if (!best.hit || InFront(c, best)) best = c;
    });
    return best.hit;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 worldPoint, const Scene* scene) { return First(worldPoint, scene, Filter::AnyCollider); }

GameObject* Physics2D::RaycastClickable(Vec2 worldPoint, const Scene* scene) {
    return First(worldPoint, scene, Filter::Clickable).object;
}

std::size_t Physics2D::OverlapPointAll(Vec2 worldPoint, std::vector<RaycastHit2D>& out, const Scene* scene) {
    out.clear();
    std::vector<Candidate> found;
    WalkScene(scene, [&](const GameObject& o, std::size_t visit) {
        RaycastHit2D hit;
        if (Probe(o, worldPoint, Filter::AnyCollider, hit)) found.push_back(Describe(o, hit, visit));
    });
    std::sort(found.begin(), found.end(), InFront);
    for (const Candidate& c : found) out.push_back(c.hit);
    return out.size();
}

}  // namespace ok
