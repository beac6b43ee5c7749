#pragma once
// The plain widgets every panel built in code is made of, placed in canvas units from the
// parent's centre: areas, pictures, labels and buttons with a caption.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Text.h"
#include "ui/UiStyle.h"

namespace ok {

class GameObject;
class Image;

inline constexpr Color kPanelInk = UiStyle::MainText;
inline constexpr Color kLinkColor{0.55f, 0.45f, 0.38f, 1.0f};

// A bare area to group widgets in.
GameObject& Node(GameObject& parent, std::string name, Vec2 position, Vec2 size);
Text& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize,
            TextAlign align = TextAlign::Center, std::string_view value = {}, Color color = kPanelInk);
// A picture of a sprite in the given colour that takes taps (a tile, a tappable icon).
GameObject& ImageWidget(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite,
                        Color color = Color::White());
// A picture that lets taps through (a background, a bar, an icon).
Image& StaticImage(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite,
               Color color = Color::White());
// A picture that lets taps through; no sprite leaves a bare area.
GameObject& Box(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite = {},
                Color color = Color::White());
// A coloured button with its caption on the child NAME + "Text" (so a badge or an icon can sit
// beside it).
GameObject& PlainButton(GameObject& panel, std::string_view name, std::string_view caption, Vec2 position, Vec2 size,
                        Color color = kLinkColor, float textSize = 38);
// The caption of a PlainButton.
Text* CaptionOf(GameObject& button);
// Clears a layout frame's body text, which the panel's own widgets replace.
void ClearBody(GameObject& panel);
void SetShown(GameObject* object, bool shown);

}  // namespace ok
