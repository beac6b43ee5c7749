/*
 * A teleporting walker with one sound for both clips and a one second resume delay.
 */
#pragma once
#include "enemies/logic/TeleportLogic.h"

namespace ok {

class WizardLogic final : public TeleportLogic {
public:
    WizardLogic() : TeleportLogic({"EnemyTeleport", "EnemyTeleport", 1.0f}) {}
};

}  // namespace ok
