#pragma once
// What every shop action asks first: a battle, and the shop open and at rest.
#include "ui/actions/ActionCheck.h"

namespace ok {

class Battle;

[[nodiscard]] ActionCheck ShopOpenCheck(const Battle& battle);

}  // namespace ok
