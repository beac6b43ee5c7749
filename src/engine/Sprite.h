#pragma once
// A drawable in world space. The front end turns the id into procedural art; size is in world
// units before the object's scale. Higher order draws on top among objects at the same depth.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class Sprite : public CloneableComponent<Sprite> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Sprite;
    using BuiltinType = Sprite;

    std::string id;
    Color color = Color::White();
    int order = 0;
    Vec2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace ok
