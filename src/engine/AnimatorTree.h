#pragma once
// The animators of one object's tree, found once, so that a crowd of pooled objects updates its
// clips without walking every object's children each frame. Updates exactly as
// Animator::UpdateTree would, in the same order; when the tree's shape has changed since (an
// effect parented to it, a part destroyed) it looks again first.
#include <cstdint>
#include <vector>

namespace ok {

class Animator;
class GameObject;

class AnimatorTree {
public:
    // Finds the animators under root (root included), depth first.
    void Bind(GameObject& root);
    // Updates every enabled animator of active objects under the root.
    void Update(float dt);
    // Asks the memory for what Update reads (see core/Prefetch.h): the list first, a few
    // objects of a crowd ahead; its animators and their objects once the list is near.
    void PrefetchList() const;
    void PrefetchAnimators() const;

private:
    struct Entry {
        Animator* animator;
        GameObject* object;
    };
    void Collect();
    [[nodiscard]] bool StillActive(const GameObject& object) const;

    GameObject* root_ = nullptr;
    uint32_t shape_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace ok
