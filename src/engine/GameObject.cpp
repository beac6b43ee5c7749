/*
 * Implements ownership, component storage, copying and two-stage destruction for the object tree.
 * An object owns its children and points back up to its parent without owning it; scene_ is set on
 * roots alone, so the scene is found by walking up. Destroy flags a subtree and queues its top
 * object in Marked(). DestroyMarked later moves that queue into Working() and detaches each entry,
 * and dropping the detached owner deletes the object. AddChild, DetachChild and Attach also raise
 * the shape version from the changed object up to its root.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/Log.h"

namespace ok {
namespace {

// Objects marked by Destroy, in marking order. Every entry is alive until DestroyMarked runs:
// DestroyImmediate and scene teardown take their objects out of the list first.
// Both lists live for the whole process (static destruction may still destroy objects).
std::vector<GameObject*>& Marked() {
    static auto* marked = [] {
        auto* v = new std::vector<GameObject*>();
        v->reserve(256);
        return v;
    }();
    return *marked;
}

// The batch DestroyMarked is working through; destructors running meanwhile may unmark from it.
std::vector<GameObject*>& Working() {
    static auto* working = [] {
        auto* v = new std::vector<GameObject*>();
        v->reserve(256);
        return v;
    }();
    return *working;
}

bool InTree(const GameObject* o, const GameObject& tree) { return o == &tree || o->IsDescendantOf(tree); }

// Takes the tree's objects out of both lists. Entries of the working batch are set to null instead
// of erased, so the index loop in DestroyMarked keeps its place.
void Unmark(const GameObject& tree) {
    std::erase_if(Marked(), [&](GameObject* o) { return InTree(o, tree); });
    for (GameObject*& o : Working()) {
        if (o != nullptr && InTree(o, tree)) o = nullptr;
    }
}

bool HasMarkedAncestor(const GameObject& object) {
    // Starts at the parent, so the object's own mark does not count.
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p->IsDestroyPending()) return true;
    }
    return false;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), slot_(ObjectRegistry::Register(this)), transform_(*this) {}

GameObject::~GameObject() {
    destroyPending_ = true;  // a destructor running below must not mark us (or our children) again
    ObjectRegistry::Unregister(slot_);
    // Runs while the children and components are still in place, so the hook receives a whole
    // object.
    if (poolDestroyHook_ != nullptr && poolOwner_ != nullptr) poolDestroyHook_(poolOwner_, *this);
    // Deepest first, then our own components, newest first.
    while (!children_.empty()) children_.pop_back();
    // These are raw pointers into components_. They are cleared first so that a component's
    // destructor cannot fetch an already deleted sibling through its slot.
    builtins_.fill(nullptr);
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Searches the list that owns this object, either the parent's children or the scene's roots. A
// detached root is in neither and gets 0, the same answer as a first child.
std::size_t GameObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (scene_ != nullptr) {
        list = &scene_->roots_;
    }
    if (list == nullptr) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return i;
    }
    return 0;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    // Only roots carry a scene; a child reports the one of its root.
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
    ShapeChanged();
    return *children_.back();
}

void GameObject::ShapeChanged() {
    // A change in C of A/B/C raises the versions of C, B and A, but not those of their other
    // children, so a cache need only compare the version of the object it searched from.
    for (GameObject* o = this; o != nullptr; o = o->parent_) ++o->shapeVersion_;
}

GameObject& GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            // Ownership is taken out before the erase, which would otherwise delete the child. The
            // caller must keep the returned pointer, as dropping it destroys the object. Null
            // means child is not a direct child of this object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            ShapeChanged();
            return owned;
        }
    }
    return nullptr;
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Also leaves the sibling order alone, whereas a real move puts the object last in its new
    // list.
    if (newParent == parent_) return true;
    if (newParent == this || (newParent != nullptr && newParent->IsDescendantOf(*this))) {
        Log::Error("GameObject \"" + name_ + "\" cannot become a child of itself or of its own descendant.");
        return false;
    }
    Scene* targetScene = nullptr;
    if (newParent == nullptr) {
        targetScene = GetScene() != nullptr ? GetScene() : SceneManager::Get().ActiveScene();
        if (targetScene == nullptr) {
            Log::Error("GameObject \"" + name_ + "\" cannot become a root: no scene is loaded.");
            return false;
        }
    }
    if (parent_ == nullptr && scene_ == nullptr) {
        // A detached root belongs to whoever made it (a template library, a Clone caller).
        Log::Error("GameObject \"" + name_ + "\" is a detached root and cannot be moved.");
        return false;
    }

    // World values are read while the old parent is still attached, since the detach below changes
    // what they are computed from.
    const Vec3 worldPosition = transform_.Position();
    const Vec3 worldScale = transform_.LossyScale();
    const float worldRotation = transform_.Rotation();

    // Every refusal has returned by now. From here self is the sole owner until the new parent or
    // scene takes it.
    std::unique_ptr<GameObject> self = parent_ != nullptr ? parent_->DetachChild(this) : scene_->DetachRoot(this);
    if (newParent != nullptr) {
        newParent->AddChild(std::move(self));
    } else {
        targetScene->AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Vec3 parentScale = parent_ != nullptr ? parent_->GetTransform().LossyScale() : Vec3::One();
        // Turns world scale into local scale: a world scale of 6 under a parent scale of 3 becomes
        // 2. For a parent scale of practically zero the world value is kept, avoiding a division
        // by zero.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    return true;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

const GameObject& GameObject::Root() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Scene* GameObject::GetScene() const { return Root().scene_; }

namespace {

// Tests a child, then its whole subtree, before the next child, so a grandchild under the first
// child is found before a second child of the same name. Objects awaiting destruction are skipped
// with everything below them.
GameObject* FindDepthFirst(const GameObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyPending()) continue;
        if (child->Name() == name) return child.get();
        if (GameObject* found = FindDepthFirst(*child, name)) return found;
    }
    return nullptr;
}

GameObject* DirectChild(const GameObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
        if (!child->IsDestroyPending() && child->Name() == name) return child.get();
    }
    return nullptr;
}

}  // namespace

// A name without a slash searches all descendants, while a path takes one direct child per part.
// "A/B" looks up "A" from characters 0 to 1, then "B" from 2 to 3, and stops at the end. An empty
// part, as in "A/", looks for a child with an empty name. A missing part gives null.
GameObject* GameObject::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) return FindDepthFirst(*this, nameOrPath);
    const GameObject* at = this;
    std::size_t start = 0;
    while (at != nullptr && start <= nameOrPath.size()) {
        const std::size_t end = std::min(nameOrPath.find('/', start), nameOrPath.size());
        at = DirectChild(*at, nameOrPath.substr(start, end - start));
        if (end == nameOrPath.size()) break;
        start = end + 1;
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::Owns(const Component* component) const {
    if (component == nullptr) return false;
    for (const Slot& slot : components_) {
        if (slot.component.get() == component) return true;
    }
    return false;
}

// The returned reference outlives growth of components_, because the component itself sits on the
// heap. An occupied built-in slot keeps its first component; a later one is reachable only through
// the list.
Component& GameObject::Attach(int typeId, std::unique_ptr<Component> component, int builtinSlot) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back({typeId, std::move(component)});
    ShapeChanged();
    if (builtinSlot >= 0 && builtinSlot < kBuiltinSlotCount && builtins_[builtinSlot] == nullptr) {
        builtins_[builtinSlot] = &ref;
    }
    return ref;
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->transform_.CopyLocalFrom(transform_);
    for (const Slot& slot : components_) {
        std::unique_ptr<Component> cloned = slot.component->Clone();
        if (!cloned) continue;
        int builtin = -1;
        // Finds the slot this component fills in the original, so that the copy fills the same
        // one. It stays -1 for a component without a slot.
        for (int i = 0; i < kBuiltinSlotCount; ++i) {
            if (builtins_[i] == slot.component.get()) builtin = i;
        }
        copy->Attach(slot.typeId, std::move(cloned), builtin);
    }
    for (const auto& child : children_) copy->AddChild(child->Clone());
    return copy;
}

// The copy is finished before it is attached anywhere. Without a parent or an active scene it is
// deleted again on return, and the caller gets null.
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = original.Clone();
    if (parent != nullptr) return &parent->AddChild(std::move(copy));
    Scene* scene = SceneManager::Get().ActiveScene();
    if (scene == nullptr) {
        Log::Error("Cannot instantiate \"" + original.Name() + "\": no scene is loaded.");
        return nullptr;
    }
    return &scene->AddRoot(std::move(copy));
}

// Flags the whole subtree and kills the references to each object in it, though only the top
// object is queued by Destroy.
void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    InvalidateReferences();
    for (const auto& child : children_) child->MarkDestroyPending();
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyPending_) return;
    // Catches an object added below a marked parent after the marking, whose own flag is still
    // clear.
    if (HasMarkedAncestor(*object)) return;  // it goes with its ancestor
    if (Scene* scene = object->GetScene(); scene != nullptr && scene->IsTearingDown()) return;
    object->MarkDestroyPending();
    Marked().push_back(object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object == nullptr) return;
    // Must come before the deletion, or DestroyMarked would later follow pointers to deleted
    // objects.
    Unmark(*object);
    if (object->parent_ != nullptr) {
        object->parent_->DetachChild(object);  // the returned owner deletes it here
    } else if (object->scene_ != nullptr) {
        object->scene_->DetachRoot(object);
    } else {
        Log::Warning("GameObject \"" + object->name_ + "\" is a detached root; its owner must delete it.");
        // Nothing here owns a detached root, so it is only flagged and its references are killed;
        // the memory stays with its owner.
        object->MarkDestroyPending();
    }
}

std::size_t GameObject::DestroyMarked() {
    auto& marked = Marked();
    std::size_t destroyed = 0;
    // Destroying may mark more objects (a component's destructor calling Destroy); loop until calm,
    // with a bound so a pathological chain cannot spin forever.
    auto& batch = Working();
    for (int round = 0; round < 16 && !marked.empty(); ++round) {
        batch.clear();
        // Leaves the marking list empty, so Destroy calls made by destructors collect there for
        // the next round. Marks left after 16 rounds wait for the next call.
        batch.swap(marked);
        // Children of marked parents go with their parent.
        std::erase_if(batch, [](GameObject* o) { return HasMarkedAncestor(*o); });
        for (std::size_t i = 0; i < batch.size(); ++i) {
            GameObject* o = batch[i];
            // Set to null by Unmark or ForgetMarkedIn while an earlier entry was being destroyed.
            if (o == nullptr) continue;
            if (o->parent_ != nullptr) {
                // The returned owner is a temporary, so the object and its subtree are deleted at
                // the end of this statement.
                o->parent_->DetachChild(o);
            } else if (o->scene_ != nullptr) {
                o->scene_->DetachRoot(o);
            } else {
                continue;  // a detached root stays marked; its owner deletes it
            }
            // Counts trees, not objects: a child marked before its parent was filtered out above,
            // so the pair counts as one.
            ++destroyed;
        }
    }
    batch.clear();
    return destroyed;
}

std::size_t GameObject::MarkedCount() { return Marked().size(); }

void GameObject::InvalidateReferences() {
    ObjectRegistry::Invalidate(slot_);
}

namespace detail {
// Scene teardown: marked objects of the scene must not be touched again.
void ForgetMarkedIn(const Scene& scene) {
    // GetScene walks up to the root, so this finds marked objects at any depth, but it must run
    // while they are still alive and linked to the scene.
    std::erase_if(Marked(), [&](GameObject* o) { return o->GetScene() == &scene; });
    for (GameObject*& o : Working()) {
        if (o != nullptr && o->GetScene() == &scene) o = nullptr;
    }
}
}  // namespace detail

}  // namespace ok
