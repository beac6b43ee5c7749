#pragma once
// Weak references to scene objects. A reference goes dead when its object is destroyed or when
// a pool takes the object back (ObjectPool::Return), so a bullet, a timer or an animation
// subscription that outlives its target finds nothing instead of touching a recycled object.
#include <cstddef>
#include <cstdint>

namespace ok {

class GameObject;

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const GameObject* object);

    // The object, or null once it was destroyed or recycled by its pool.
    inline GameObject* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    void Reset() { *this = ObjectRef(); }

    bool operator==(const ObjectRef&) const = default;

private:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    uint32_t slot_ = kNoSlot;
    uint32_t generation_ = 0;
};

// A weak reference to a component: alive while its object is alive, not recycled, and still
// carries this very component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT(google-explicit-constructor): a Ref is made where a T* is at hand

    T* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() { *this = Ref(); }
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && object_ == o.object_; }

private:
    T* ptr_ = nullptr;
    ObjectRef object_;
};

// Slot table behind ObjectRef. Main thread only; every live GameObject holds one slot.
class ObjectRegistry {
public:
    static uint32_t Register(GameObject* object);
    static void Unregister(uint32_t slot);
    // Kills every reference to the slot's object while keeping the object (pool recycling).
    static void Invalidate(uint32_t slot);
    static uint32_t Generation(uint32_t slot);
    static inline GameObject* Lookup(uint32_t slot, uint32_t generation);
    static std::size_t LiveCount();

    // The slot table as the look-ups read it, kept current by Register: a look-up is a few
    // instructions at the caller instead of two calls (references are followed many times a frame).
    struct Entry {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    struct View {
        const Entry* entries = nullptr;
        std::size_t size = 0;
    };
    static View view;
};

inline ObjectRegistry::View ObjectRegistry::view{};

GameObject* ObjectRegistry::Lookup(uint32_t slot, uint32_t generation) {
    if (slot >= view.size) return nullptr;
    const Entry& e = view.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

GameObject* ObjectRef::Get() const { return ObjectRegistry::Lookup(slot_, generation_); }

}  // namespace ok
