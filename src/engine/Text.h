#pragma once
// A text label. On a UI object (one with a RectTransform) it is laid out in its rectangle of the
// 1080 x 1920 canvas and size is in canvas pixels; on a world object it is drawn at the object's
// position, size being canvas pixels at the reference resolution.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

enum class TextAlign { Left, Center, Right };

class Text : public CloneableComponent<Text> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Text;
    using BuiltinType = Text;

    std::string value;
    float size = 24.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;
};

}  // namespace ok
