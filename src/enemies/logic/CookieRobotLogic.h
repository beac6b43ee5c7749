/*
 * Configures TeleportLogic with two clip names and 0.867f, adding no behaviour.
 */
#pragma once
#include "enemies/logic/TeleportLogic.h"

namespace ok {

class CookieRobotLogic final : public TeleportLogic {
public:
    CookieRobotLogic() : TeleportLogic({"RobotTeleportOut", "RobotTeleportIn", 0.867f}) {}
};

}  // namespace ok
