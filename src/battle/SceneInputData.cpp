/*
 * Holds one flag for the session, false at first, shared by reference.
 */
#include "battle/SceneInputData.h"

#include "core/SessionValue.h"

namespace ok {

bool& SceneInputData::PrestigeWarp() {
    static SessionValue<bool> value{false};
    return *value;
}

}  // namespace ok
