#pragma once
// Turns one prefab of a template file into a detached object tree. The format:
//   {name, active, position[x,y(,z)], scale[x,y(,z)] | s, rotation (degrees),
//    sprite{id, color "#rrggbb(aa)", order, size[w,h], flip_x, flip_y},
//    collider{shape "circle"|"box", radius | size[w,h], offset[x,y], trigger},
//    animator{default, speed, clips[{name, length, loop, speed, next, events[{time, name}]}]},
//    health_bar{offset[x,y], width, color}, text{value, size, color, align, raycast_target},
//    particles{id, rate, lifetime, color, start_rotation, emitting}, clickable{},
//    material{shader, floats{k: n}, colors{k: "#..."}}, props{k: number|string|bool},
//    rect{anchor_min, anchor_max, pivot, position, size}, image{sprite, color, fill, raycast_target},
//    button{interactable}, children[prefab...]}
// Unknown keys are ignored; a known key of the wrong shape rejects the prefab with a reason.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace ok {

class GameObject;

class PrefabReader {
public:
    // The tree, or null with `error` saying which key was wrong.
    static std::unique_ptr<GameObject> Read(const nlohmann::json& prefab, std::string& error);
    // "#rrggbb" or "#rrggbbaa", either case.
    static std::optional<Color> ParseColor(const std::string& text);
};

}  // namespace ok
