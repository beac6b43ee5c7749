#pragma once
// A reference to a tower that goes dead when the tower is sold or cleared.
#include <cstdint>

#include "towers/Tower.h"

namespace ok {

class TowerHandle {
public:
    TowerHandle() = default;
    explicit TowerHandle(const Tower* tower)
        : slot_(tower != nullptr ? tower->RegistrySlot() : 0), serial_(tower != nullptr ? tower->towerSerial : 0) {}

    // The tower while it stands, else nullptr.
    [[nodiscard]] Tower* Get() const { return serial_ != 0 ? Tower::FindLive(slot_, serial_) : nullptr; }
    [[nodiscard]] bool IsValid() const { return Get() != nullptr; }
    [[nodiscard]] bool IsSet() const { return serial_ != 0; }
    void Reset() { *this = TowerHandle(); }

private:
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace ok
