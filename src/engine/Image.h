#pragma once
// A UI picture filling its object's RectTransform. fillAmount crops it from the left (bars,
// cooldown wedges); raycastTarget makes it catch taps, which then never reach the battlefield.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"

namespace ok {

class Image : public CloneableComponent<Image> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Image;
    using BuiltinType = Image;

    std::string spriteId;
    // A downloaded picture drawn instead of the sprite (a special event's).
    std::shared_ptr<const Picture> picture;
    Color color = Color::White();
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

}  // namespace ok
