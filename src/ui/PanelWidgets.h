#pragma once
// The plain widgets the panels are built from in code: a label and a button with a caption.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Text.h"

namespace ok {

class GameObject;

inline constexpr Color kPanelInk{0.24f, 0.14f, 0.07f, 1.0f};
inline constexpr Color kLinkColor{0.55f, 0.45f, 0.38f, 1.0f};

GameObject& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, TextAlign align,
                  std::string_view value = {});
// A picture of a sprite in the given colour.
GameObject& ImageWidget(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite,
                        Color color = Color::White());
// A picture that lets taps through (a background, a bar, an icon); no sprite leaves a bare area.
GameObject& Box(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite = {},
                Color color = Color::White());
GameObject& PlainButton(GameObject& panel, std::string_view name, std::string_view caption, Vec2 position, Vec2 size,
                        Color color = kLinkColor, float textSize = 38);

}  // namespace ok
