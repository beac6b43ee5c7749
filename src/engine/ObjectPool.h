#pragma once
// A stack of inactive scene objects made from one template. Get hands out the idle object
// returned last (activated; it is the one still warm in the cache), making a new one first when
// none is idle; Return deactivates an object and puts it back on top. A pool never shrinks and never refuses. Its objects live under `parent`, which owns
// them; the pool must not outlive that container, and the template must outlive the pool.
//
// T is a component the pooled objects carry (Enemy, Bullet, ...). When the template lacks it,
// each new copy gets a default-constructed one. Returning an object kills every Ref to it, so
// whoever still held the enemy of a previous life finds nothing. Returning an object twice, or
// one that is not from this pool, is ignored (the queue would otherwise hand it out twice).
// An object destroyed while the pool lives is forgotten by the pool; a pool destroyed before
// its objects lets go of them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "platform/Log.h"

namespace ok {

template <class T>
class ObjectPool {
public:
    // Runs once for every object the pool makes (up front and when growing), before first use.
    using CreateHook = std::function<void(T&)>;

    ObjectPool(GameObject* container, const GameObject& templateObject, int count, CreateHook onCreate = {})
        : parent_(container), parentRef_(container), template_(&templateObject), onCreate_(std::move(onCreate)) {
        const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        all_.reserve(n);
        idle_.Reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (T* made = Create()) idle_.Push(made);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() {
        for (T* object : all_) {
            GameObject& go = object->GetGameObject();
            go.SetPoolState(nullptr, false);
            go.SetPoolDestroyHook(nullptr);
        }
    }

    // Makes one more inactive object under the container; it is not queued.
    T* Create() {
        if (parent_ != nullptr && !parentRef_.IsAlive()) {
            Log::Error("ObjectPool: the container of \"" + template_->Name() + "\" is gone; nothing was made.");
            return nullptr;
        }
        GameObject* copy = GameObject::Instantiate(*template_, parent_);
        if (copy == nullptr) return nullptr;
        copy->SetActive(false);
        T* component = copy->GetComponent<T>();
        if (component == nullptr) {
            if constexpr (std::is_default_constructible_v<T>) {
                component = &copy->AddComponent<T>();
            } else {
                Log::Error("ObjectPool: template \"" + template_->Name() + "\" has no component of the pooled kind.");
                GameObject::DestroyImmediate(copy);
                return nullptr;
            }
        }
        copy->SetPoolState(this, true);
        copy->SetPoolDestroyHook(&ObjectPool::Forget);
        all_.push_back(component);
        if (onCreate_) onCreate_(*component);
        return component;
    }

    T* Get() {
        // Idle objects destroyed this frame wait in the queue until the end of the frame.
        while (!idle_.Empty() && idle_.Top()->GetGameObject().IsDestroyPending()) idle_.Pop();
        if (idle_.Empty()) {
            T* made = Create();
            if (made == nullptr) return nullptr;
            idle_.Push(made);
        }
        T* next = idle_.Pop();
        next->GetGameObject().SetPoolState(this, false);
        ++inUse_;
        ++handedOut_;
        next->GetGameObject().SetActive(true);
        return next;
    }

    void Return(T* object, bool moveBackToContainer) {
        if (object == nullptr || !IsIdleCandidate(object)) return;
        GameObject& go = object->GetGameObject();
        go.SetActive(false);
        go.InvalidateReferences();
        if (moveBackToContainer && parent_ != nullptr && go.Parent() != parent_) go.SetParent(parent_, false);
        go.SetPoolState(this, true);
        idle_.Push(object);
        --inUse_;
    }

    void Return(Transform* transform, bool moveBackToContainer) {
        if (transform == nullptr) return;
        Return(transform->GetGameObject().GetComponent<T>(), moveBackToContainer);
    }

    bool HasAvailableObject() const { return !idle_.Empty(); }

    // Makes idle objects until the pool holds `total` in all, so that a peak seen coming is met
    // in one growth instead of an allocation at every new high.
    void Reserve(std::size_t total) {
        while (all_.size() < total) {
            T* made = Create();
            if (made == nullptr) return;
            idle_.Push(made);
        }
    }

    // Counters for tests, leak checks and benchmarks.
    // Objects handed out and not yet returned.
    std::size_t CountActive() const { return inUse_; }
    // Every object the pool made that still exists.
    std::size_t CountAll() const { return all_.size(); }
    std::size_t CreatedCount() const { return all_.size(); }
    std::size_t InUseCount() const { return inUse_; }
    std::size_t IdleCount() const { return idle_.Size(); }
    uint64_t HandedOutCount() const { return handedOut_; }
    const std::vector<T*>& Objects() const { return all_; }
    GameObject* Container() const { return parent_; }
    const GameObject& Template() const { return *template_; }

private:
    // LIFO: the object handed out next is the one used last, whose memory is still in the
    // cache; a pool cycling through a crowd keeps touching the same few objects. Its storage
    // grows only with a new peak of idle objects, so a warm pool never allocates.
    class Stack {
    public:
        void Reserve(std::size_t n) { items_.reserve(n); }
        bool Empty() const { return items_.empty(); }
        std::size_t Size() const { return items_.size(); }
        void Push(T* item) { items_.push_back(item); }
        T* Pop() {
            T* item = items_.back();
            items_.pop_back();
            return item;
        }
        T* Top() const { return items_.back(); }
        // Drops one item, keeping the order of the others (rare: an object destroyed while pooled).
        void Remove(const T* item) { std::erase(items_, item); }

    private:
        std::vector<T*> items_;
    };

    static void Forget(const void* pool, GameObject& object) {
        auto* self = const_cast<ObjectPool*>(static_cast<const ObjectPool*>(pool));
        for (std::size_t i = 0; i < self->all_.size(); ++i) {
            T* component = self->all_[i];
            if (&component->GetGameObject() != &object) continue;
            if (object.PoolIdle()) {
                self->idle_.Remove(component);
            } else if (self->inUse_ > 0) {
                --self->inUse_;
            }
            self->all_.erase(self->all_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    bool IsIdleCandidate(const T* object) const {
        const GameObject& go = object->GetGameObject();
        return go.PoolOwner() == this && !go.PoolIdle();
    }

    GameObject* parent_;
    ObjectRef parentRef_;  // notices the container dying before the pool
    const GameObject* template_;
    CreateHook onCreate_;
    std::vector<T*> all_;
    Stack idle_;
    std::size_t inUse_ = 0;
    uint64_t handedOut_ = 0;
};

}  // namespace ok
