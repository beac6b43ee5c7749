/*
 * Reads a component's state through its owner, and numbers component types.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace ok {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    // An unattached component counts as inactive; the null test must precede the owner calls.
    return enabled_ && owner_ != nullptr && !owner_->IsDestroyPending() && owner_->ActiveInHierarchy();
}

namespace detail {
int NextComponentTypeId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

}  // namespace ok
