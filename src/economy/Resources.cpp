/*
 * Holds the two balances in one object per session slot, created on first use, and changes them
 * with arithmetic that saturates instead of wrapping.
 */
#include "economy/Resources.h"

#include "core/SessionSlot.h"

#include "cards/CardProps.h"
#include "core/SaturatingMath.h"
#include "persistence/PersistentDataManager.h"

namespace ok {

Resources& Resources::Get() {
    static SessionSlot<Resources> slot;
    auto& resources = *slot;
    if (!resources) resources = std::make_unique<Resources>();
    return *resources;
}

// Assigns over the existing object, so references obtained from Get stay valid.
void Resources::ResetForTests() { Get() = Resources{}; }

void Resources::AddSoft(uint64_t value) { Soft = SaturatingAdd(Soft, value); }

void Resources::AddHard(uint64_t value) {
    Hard = SaturatingAdd(Hard, value);
    // Comes after the balance is raised, so a check that reads Hard sees the new amount.
    CardProps::MasterIfCardUpgradeReady();
}

void Resources::SubSoft(uint64_t value) { Soft = SaturatingSub(Soft, value); }

void Resources::SubHard(uint64_t value) { Hard = SaturatingSub(Hard, value); }

void Resources::LoadBalances(int worldIndex) {
    auto& data = PersistentDataManager::Get();
    Soft = data.LoadSoft(worldIndex);
    Hard = data.LoadHard();
}

// Lifts rather than adds: 40 becomes 100, while 250 stays.
void Resources::ApplyStartingSoft() {
    if (Soft < StartingSoft) Soft = StartingSoft;
}

}  // namespace ok
