#include "engine/AnimatorTree.h"

#include "core/Prefetch.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace ok {

void AnimatorTree::Bind(GameObject& root) {
    root_ = &root;
    Collect();
}

// A changed tree keeps its number of animators almost always: the list keeps its storage.
void AnimatorTree::Collect() {
    shape_ = root_->ShapeVersion();
    entries_.clear();
    struct Walker {
        static void Walk(GameObject& o, std::vector<Entry>& out) {
            if (Animator* a = o.GetComponent<Animator>()) out.push_back({a, &o});
            for (const auto& child : o.Children()) Walk(*child, out);
        }
    };
    Walker::Walk(*root_, entries_);
}

// UpdateTree skips an object's whole subtree when it is inactive or going away.
bool AnimatorTree::StillActive(const GameObject& object) const {
    for (const GameObject* o = &object;; o = o->Parent()) {
        if (o == nullptr) return false;  // moved out of the tree
        if (!o->ActiveSelf() || o->IsDestroyPending()) return false;
        if (o == root_) return true;
    }
}

void AnimatorTree::PrefetchList() const {
    Prefetch(root_, sizeof(GameObject));
    Prefetch(entries_.data(), entries_.size() * sizeof(Entry));
}

void AnimatorTree::PrefetchAnimators() const {
    for (const Entry& entry : entries_) {
        Prefetch(entry.object, sizeof(GameObject));
        Prefetch(entry.animator, sizeof(Animator));
    }
}

void AnimatorTree::Update(float dt) {
    if (root_ == nullptr) return;
    if (root_->ShapeVersion() != shape_) Collect();
    if (root_->Parent() != nullptr && !root_->Parent()->ActiveInHierarchy()) return;
    for (const Entry& entry : entries_) {
        if (!StillActive(*entry.object)) continue;
        if (entry.animator->IsEnabled()) entry.animator->Update(dt);
    }
}

}  // namespace ok
