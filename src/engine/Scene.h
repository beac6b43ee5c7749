#pragma once
// A loaded scene: the roots of its object trees and the per-frame update event the game's
// behaviours hang off. Scenes are made and thrown away by SceneManager; a Scene owns its roots,
// and destroying it destroys every object in it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace ok {

class Button;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Unique per scene made in this process; 0 is never used.
    uint64_t Serial() const { return serial_; }

    GameObject& CreateObject(std::string name);
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    std::size_t RootCount() const { return roots_.size(); }

    // First object of that name in depth-first order over the roots (inactive ones included,
    // objects marked for destruction skipped). "A/B/C" starts at a root named A and walks
    // direct children.
    GameObject* Find(std::string_view nameOrPath) const;
    // The Button on the first object of that name that has one.
    Button* FindButton(std::string_view name) const;
    // The first component of type T in depth-first order.
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;

    // Raised once per frame by the main loop with the frame's unscaled time in seconds.
    Event<float> OnUpdate;

    bool IsTearingDown() const { return tearingDown_; }

private:
    friend class GameObject;
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);

    std::string name_;
    uint64_t serial_;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (root->IsDestroyPending()) continue;
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void Scene::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& root : roots_) {
        if (!root->IsDestroyPending()) root->GetComponentsInChildren<T>(out, includeInactive);
    }
}

}  // namespace ok
