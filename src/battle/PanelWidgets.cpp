/*
 * Small builders for panel parts made in code, and helpers that change existing ones. Picture,
 * Label and TextButton all start from Node, which gives a child its rectangle, and return the
 * component that callers go on to adjust.
 */
#include "battle/PanelWidgets.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace ok::widgets {

GameObject& Node(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& node = parent.CreateChild(std::move(name));
    auto& rect = node.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    return node;
}

// Pictures don't take part in raycasts, so they don't catch taps meant for what lies under them.
Image& Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    auto& image = Node(parent, std::move(name), position, size).AddComponent<Image>();
    image.spriteId = std::string(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Text& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, Color color) {
    auto& text = Node(parent, std::move(name), position, size).AddComponent<Text>();
    text.size = textSize;
    text.color = color;
    return text;
}

// The caption goes on a stretched child named "Label", so it fills the button; CaptionOf finds it
// by that name, and the two must agree.
Button& TextButton(GameObject& parent, std::string name, Vec2 position, Vec2 size, Color color, std::string_view caption,
                   float textSize) {
    GameObject& node = Node(parent, std::move(name), position, size);
    auto& image = node.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = color;
    GameObject& label = node.CreateChild("Label");
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.value = std::string(caption);
    text.size = textSize;
    text.color = Color::White();
    return node.AddComponent<Button>();
}

// Null when the child or its text is absent.
Text* CaptionOf(GameObject& button) {
    GameObject* label = button.Find("Label");
    return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

// Empties the frame's body text but keeps its node; a panel without one is left alone.
void ClearBody(GameObject& panel) {
    if (GameObject* body = panel.Find("Body")) {
        if (auto* text = body->GetComponent<Text>()) text->value.clear();
    }
}

// Cheap to call every frame: SetActive runs only on a change of the object's own flag, and null is
// ignored.
void SetShown(GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace ok::widgets
