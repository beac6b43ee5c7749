#pragma once
// The full-screen pass the front end applies over the battle: a blur behind open popups, a
// saturation change and a colour tint. The game sets the targets; the front end only reads them.
#include "engine/Math.h"

namespace ok {

class PostEffects {
public:
    static PostEffects& Get();

    float blur = 0.0f;        // 0 sharp .. 1 fully blurred
    float saturation = 1.0f;  // 1 normal, 0 grey
    Color tint = Color::Clear();

    void Reset() { *this = PostEffects(); }
};

}  // namespace ok
