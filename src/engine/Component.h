#pragma once
// Base of everything a GameObject carries. Engine components (Sprite, Animator, ...) sit in fixed
// slots for O(1) access; game components (Enemy, Tower, ...) derive from Component directly.
// A component is cloned by Instantiate only if it overrides Clone (CloneableComponent does it).
#include <atomic>
#include <memory>
#include <type_traits>

namespace ok {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    // False only for a component not (yet) added to an object.
    bool IsAttached() const { return owner_ != nullptr; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // A copy for Instantiate, or null when this component is not copied with its object.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;
    // Copies carry settings only; the new owner is set by GameObject.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
};

// Copy-constructible components that travel with their object when it is instantiated.
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

// The fixed slots of the engine's own components.
enum class BuiltinSlot : int {
    RectTransform,
    Sprite,
    Animator,
    Material,
    Collider2D,
    Text,
    Image,
    Button,
    ParticleEmitter,
    HealthBar,
    Clickable,
    Props,
    Count
};
inline constexpr int kBuiltinSlotCount = static_cast<int>(BuiltinSlot::Count);

namespace detail {
int NextComponentTypeId();

template <class T>
concept HasBuiltinSlot = requires { T::kBuiltinSlot; };
}  // namespace detail

// A small dense id per component type, assigned on first use.
template <class T>
int ComponentTypeId() {
    static const int id = detail::NextComponentTypeId();
    return id;
}

}  // namespace ok
