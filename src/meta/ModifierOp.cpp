/*
 * Turns an operation name into the object that applies it; matching is exact, so "Add" gives null
 * like any unknown name.
 */
#include "meta/ModifierOp.h"

namespace ok {

std::shared_ptr<const ModifierOp> MakeModifierOp(float modifier, std::string_view operation) {
    if (operation == "add") return std::make_shared<ModifierOpAdd>(modifier);
    if (operation == "multiply") return std::make_shared<ModifierOpMul>(modifier);
    if (operation == "override") return std::make_shared<ModifierOpSet>(modifier);
    return nullptr;
}

}  // namespace ok
