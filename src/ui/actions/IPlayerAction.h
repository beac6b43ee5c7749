#pragma once
// One thing the player can do: it says whether it can be done now (and why not) and does it.
// Apply runs only after Check allowed it; the Actions registry makes sure of that and writes
// the applied action into the journal.
#include <cstdint>
#include <string_view>

#include "ui/actions/ActionCheck.h"

namespace ok {

// What an action acts on; each action reads only the fields it names in Uses().
struct ActionArgs {
    int spot = -1;   // a tower spot's id
    int kind = -1;   // a tower kind, or a setting
    int value = 0;   // a direction, a mode, a panel's index, a choice
    bool operator==(const ActionArgs&) const = default;
};

// The fields of ActionArgs an action reads, and how the journal names them.
enum ArgField : uint8_t {
    kArgSpot = 1 << 0,
    kArgTowerKind = 1 << 1,
    kArgSetting = 1 << 2,
    kArgValue = 1 << 3,
    kArgPanel = 1 << 4,
};

class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    [[nodiscard]] virtual ActionCheck Check(const ActionArgs& args) const = 0;
    virtual void Apply(const ActionArgs& args) = 0;
};

}  // namespace ok
