/*
 * Tracks scene objects by slot number and generation, so that a reference can be recognised as
 * stale. Register hands out a slot, reusing freed ones first, and an ObjectRef remembers the slot
 * with its generation at that moment. Unregister and Invalidate raise the generation, which no
 * longer matches the older references.
 */
#include "engine/ObjectRef.h"

#include <vector>

#include "engine/GameObject.h"

namespace ok {
namespace {

using RegistryEntry = ObjectRegistry::Entry;

struct RegistryState {
    std::vector<RegistryEntry> entries;
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

// Never destroyed: objects held by other statics (the active scene, the templates) unregister
// during static destruction, in an order nobody controls.
RegistryState& State() {
    static auto* state = new RegistryState();
    return *state;
}

}  // namespace

ObjectRef::ObjectRef(const GameObject* object) {
    // An object already marked for destruction is treated like null, and the reference keeps its
    // default members.
    if (object == nullptr || object->IsDestroyPending()) return;
    slot_ = object->RegistrySlot();
    generation_ = ObjectRegistry::Generation(slot_);
}

uint32_t ObjectRegistry::Register(GameObject* object) {
    RegistryState& s = State();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.entries.size());
        s.entries.emplace_back();
        // Growing may move the array, so the shared pointer and size are renewed; reusing a slot
        // changes neither.
        view = View{s.entries.data(), s.entries.size()};
    }
    s.entries[slot].object = object;
    ++s.live;
    return slot;
}

void ObjectRegistry::Unregister(uint32_t slot) {
    RegistryState& s = State();
    // Ignoring a repeated call keeps a slot from entering the free list twice and being given to
    // two objects.
    if (slot >= s.entries.size() || s.entries[slot].object == nullptr) return;
    s.entries[slot].object = nullptr;
    ++s.entries[slot].generation;  // every reference to the old occupant dies
    s.freeSlots.push_back(slot);
    --s.live;
}

void ObjectRegistry::Invalidate(uint32_t slot) {
    RegistryState& s = State();
    // The object keeps its slot, so references made afterwards work.
    if (slot < s.entries.size()) ++s.entries[slot].generation;
}

uint32_t ObjectRegistry::Generation(uint32_t slot) {
    const RegistryState& s = State();
    return slot < s.entries.size() ? s.entries[slot].generation : 0;
}

std::size_t ObjectRegistry::LiveCount() { return State().live; }

}  // namespace ok
