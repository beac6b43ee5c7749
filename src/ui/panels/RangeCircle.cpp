/*
 * Advances the object's local rotation by the frame time while it is active, wrapped within 360
 * degrees; non-finite times are skipped.
 */
#include "ui/panels/RangeCircle.h"

#include <cmath>

#include "engine/GameObject.h"

namespace ok {

void RangeCircle::Spin(float realDt) {
    GameObject& o = GetGameObject();
    if (!o.ActiveInHierarchy() || !std::isfinite(realDt)) return;
    Transform& t = o.GetTransform();
    t.SetLocalRotation(std::fmod(t.LocalRotation() + kDegreesPerSecond * realDt, 360.0f));
}

}  // namespace ok
