#pragma once
// Oven Keep's engine layer: a small scene graph with the services the game expects of an engine.
//
//   Scene & scene = *SceneManager::Get().ActiveScene();
//   GameObject& portal = scene.CreateObject("CookieJarPortal");
//   portal.AddComponent<Sprite>().id = "portal";
//   const GameObject* devil = TemplateLibrary::Get().Find("enemies", "Devil");  // assets/scene/templates
//   ObjectPool<Enemy> pool(enemiesParent, *devil, 10);  // Enemy: a game component
//   Enemy* e = pool.Get();  ...  pool.Return(e, false);
//
// - Objects own their children; the Scene owns the roots. GameObject::Destroy is deferred to the
//   end of the frame, so nothing disappears in the middle of a step.
// - Components: engine ones (Sprite, Animator, Material, Collider2D, Text, Image, Button,
//   ParticleEmitter, HealthBar, Clickable, Props, RectTransform) live in fixed slots, so
//   GetComponent<Sprite>() is one array read. Game components derive from Component; look them
//   up at set-up and keep the pointer (or a Ref<T>, which notices destruction and recycling).
// - Nothing runs by itself: MainLoop::Tick drains the main-thread queue, routes UI taps, raises
//   the scene's OnUpdate, then runs routines and tweens, and at the end of the frame destroys
//   what was marked and performs a pending scene load (SceneManager). Animators advance only
//   when the game calls Update(dt) (or Animator::UpdateTree), so headless and windowed runs fire
//   their events at the same simulation moments.
// - The front end only reads the graph (Scene::Roots, Children, components) and feeds Input.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"

namespace ok {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Own flag, and the effective state: active only if every ancestor is active too.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { activeSelf_ = active; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // --- Hierarchy ---
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    // Takes ownership of child and puts it last among the children.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(std::string name);
    // Moves this object under newParent (null: a root of its scene), keeping its world placement
    // unless worldPositionStays is false. Refuses to make an object its own descendant.
    bool SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject& Root();
    const GameObject& Root() const;
    bool IsDescendantOf(const GameObject& ancestor) const;
    // Moves on whenever a child or a component is added or removed in this object's tree, so
    // whoever keeps what it found there knows when to look again.
    uint32_t ShapeVersion() const { return shapeVersion_; }
    // The scene whose roots hold this object, or null for a detached tree (a template).
    Scene* GetScene() const;

    // Depth-first search of the descendants by name; "A/B/C" walks a path of direct children.
    GameObject* Find(std::string_view nameOrPath) const;

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool HasComponent() const { return GetComponent<T>() != nullptr; }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // this object first
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    bool RemoveComponent();
    bool Owns(const Component* component) const;
    // True while no component has ever been taken off: every component it was given is still its own.
    bool KeepsEveryComponent() const { return !componentRemoved_; }
    std::size_t ComponentCount() const { return components_.size(); }

    // --- Life ---
    // A deep copy of this object and its subtree (cloneable components only), detached.
    std::unique_ptr<GameObject> Clone() const;
    // Clone under parent keeping the original's local placement; with no parent the copy becomes
    // a root of the active scene.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Marks the object to be destroyed at the end of the frame (its references die at once).
    static void Destroy(GameObject* object);
    // Destroys now; for set-up code and tests, never during a frame step.
    static void DestroyImmediate(GameObject* object);
    bool IsDestroyPending() const { return destroyPending_; }
    // Destroys everything marked by Destroy; the main loop calls it at the end of each frame.
    // Returns how many marked trees were destroyed.
    static std::size_t DestroyMarked();
    static std::size_t MarkedCount();

    ObjectRef Ref() const { return ObjectRef(this); }
    uint32_t RegistrySlot() const { return slot_; }
    // Kills every outstanding reference to this object (used by pools when taking it back).
    void InvalidateReferences();
    // Which pool made the object and whether it sits idle in it (ObjectPool's bookkeeping).
    const void* PoolOwner() const { return poolOwner_; }
    bool PoolIdle() const { return poolIdle_; }
    void SetPoolState(const void* pool, bool idle) {
        poolOwner_ = pool;
        poolIdle_ = idle;
    }
    // Called from the destructor so the owning pool forgets the object instead of handing out a
    // dangling pointer later.
    using PoolDestroyHook = void (*)(const void* pool, GameObject& object);
    void SetPoolDestroyHook(PoolDestroyHook hook) { poolDestroyHook_ = hook; }

private:
    friend class Scene;
    friend class SceneManager;

    struct Slot {
        int typeId;
        std::unique_ptr<Component> component;
    };

    Component& Attach(int typeId, std::unique_ptr<Component> component, int builtinSlot);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void MarkDestroyPending();
    void ShapeChanged();

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool poolIdle_ = false;
    bool componentRemoved_ = false;
    const void* poolOwner_ = nullptr;
    PoolDestroyHook poolDestroyHook_ = nullptr;
    uint32_t slot_;
    uint32_t shapeVersion_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<Slot> components_;
    std::array<Component*, kBuiltinSlotCount> builtins_{};
};

// --- Template members ---

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from ok::Component");
    int builtin = -1;
    if constexpr (detail::HasBuiltinSlot<T>) {
        builtin = static_cast<int>(T::kBuiltinSlot);
        if (builtins_[builtin] != nullptr && std::is_same_v<typename T::BuiltinType, T>) {
            return *static_cast<T*>(builtins_[builtin]);  // one of each engine component
        }
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(Attach(ComponentTypeId<T>(), std::move(component), builtin));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (detail::HasBuiltinSlot<T>) {
        if constexpr (std::is_same_v<typename T::BuiltinType, T>) {
            return static_cast<T*>(builtins_[static_cast<int>(T::kBuiltinSlot)]);
        }
    }
    const int id = ComponentTypeId<T>();
    for (const Slot& slot : components_) {
        if (slot.typeId == id) return static_cast<T*>(slot.component.get());
    }
    if constexpr (std::is_polymorphic_v<T> && !std::is_final_v<T>) {
        // Interfaces and base classes: the first component that is one. A final class has no
        // kinds below it, so the look by its id is the whole answer (scene-wide searches stay cheap).
        for (const Slot& slot : components_) {
            if (auto* match = dynamic_cast<T*>(slot.component.get())) return match;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (!includeInactive && !child->ActiveSelf()) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveSelf()) return;
    if (T* own = GetComponent<T>()) out.push_back(own);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
bool GameObject::RemoveComponent() {
    T* target = GetComponent<T>();
    if (target == nullptr) return false;
    for (auto& builtin : builtins_) {
        if (builtin == target) builtin = nullptr;
    }
    std::erase_if(components_, [&](const Slot& s) { return s.component.get() == target; });
    componentRemoved_ = true;
    ShapeChanged();
    return true;
}

template <class T>
Ref<T>::Ref(T* component) : ptr_(component), object_(component ? &component->GetGameObject() : nullptr) {}

template <class T>
T* Ref<T>::Get() const {
    GameObject* object = object_.Get();
    // A Ref is made from a component of that object: unless the object has lost one since, it
    // still holds it, and the look through its components (a hot path of every frame) is skipped.
    return object != nullptr && (object->KeepsEveryComponent() || object->Owns(ptr_)) ? ptr_ : nullptr;
}

}  // namespace ok
