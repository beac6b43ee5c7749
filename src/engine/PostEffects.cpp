/*
 * Holds the one PostEffects instance, built on the first Get call.
 */
#include "engine/PostEffects.h"

namespace ok {

PostEffects& PostEffects::Get() {
    static PostEffects effects;
    return effects;
}

}  // namespace ok
