#pragma once
// The few widgets the battle's own panels are made of (the world map, the prestige panels),
// placed in canvas units from the parent's centre.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace ok {

class Button;
class GameObject;
class Image;
class Text;

namespace widgets {

inline constexpr Color kInk{0.24f, 0.14f, 0.07f, 1.0f};

GameObject& Node(GameObject& parent, std::string name, Vec2 position, Vec2 size);
Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color);
Text& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, Color color = kInk);
// A coloured button with its caption on a "Label" child (so a badge or an icon can sit beside it).
Button& TextButton(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color color, std::string_view caption,
                   float textSize = 48);
// The caption of a TextButton.
Text* CaptionOf(GameObject& button);
// Clears a layout frame's body text, which the panel's own widgets replace.
void ClearBody(GameObject& panel);
void SetShown(GameObject* object, bool shown);

}  // namespace widgets
}  // namespace ok
