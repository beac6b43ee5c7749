/*
 * Owns the root objects of a scene, gives each scene its serial and searches the object trees by
 * name. Roots join through AddRoot, which records this scene on them, and leave through
 * DetachRoot, which passes ownership back to the caller. The searches walk the roots in the order
 * they were added and pass over those marked for destruction.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Button.h"

namespace ok {

namespace detail {
void ForgetMarkedIn(const Scene& scene);
}

namespace {
uint64_t NextSceneSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), serial_(NextSceneSerial()) {}

Scene::~Scene() {
    tearingDown_ = true;
    detail::ForgetMarkedIn(*this);
    OnUpdate.Clear();
    // Newest roots first: later objects are usually the ones that depend on earlier ones.
    while (!roots_.empty()) {
        // The root leaves the list before it dies, so code run by its destructor cannot reach it
        // through roots_.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
        root.reset();
    }
}

GameObject& Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    roots_.push_back(std::move(root));
    return *roots_.back();
}

// Returns null when the object is not one of the roots, and nothing changes then.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == root) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots_.erase(it);
            owned->scene_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->IsDestroyPending()) continue;
        if (slash != std::string_view::npos) {
            if (root->Name() != first) continue;
            const std::string_view rest = nameOrPath.substr(slash + 1);
            // "A/B" is matched below against direct children only, while for "A/B/C" root->Find
            // gets "B/C"; a miss moves on to the next root, since several may be named A.
            if (rest.find('/') != std::string_view::npos) {
                if (GameObject* found = root->Find(rest)) return found;
                continue;
            }
            for (const auto& child : root->Children()) {
                if (!child->IsDestroyPending() && child->Name() == rest) return child.get();
            }
            continue;
        }
        if (root->Name() == nameOrPath) return root.get();
        if (GameObject* found = root->Find(nameOrPath)) return found;
    }
    return nullptr;
}

namespace {
Button* FindButtonIn(const GameObject& object, std::string_view name) {
    // Cuts off the whole subtree, not just this object.
    if (object.IsDestroyPending()) return nullptr;
    if (object.Name() == name) {
        // An object of that name with no Button does not end the search; its children and later
        // objects are still tried.
        if (Button* b = object.GetComponent<Button>()) return b;
    }
    for (const auto& child : object.Children()) {
        if (Button* b = FindButtonIn(*child, name)) return b;
    }
    return nullptr;
}
}  // namespace

Button* Scene::FindButton(std::string_view name) const {
    for (const auto& root : roots_) {
        if (Button* b = FindButtonIn(*root, name)) return b;
    }
    return nullptr;
}

}  // namespace ok
