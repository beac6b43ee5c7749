/*
 * Creates the pieces of a panel in code, adding new children to the parent that is passed in. Node
 * makes a child with its RectTransform, and the label, picture and box helpers put their component
 * on top of it. Captions and body text are found again by child name, so the names given here link
 * building a widget to changing it later.
 */
#include "ui/PanelWidgets.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace ok {

GameObject& Node(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& node = parent.CreateChild(std::move(name));
    auto& rect = node.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    return node;
}

Text& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, TextAlign align,
            std::string_view value, Color color) {
    auto& text = Node(parent, std::move(name), position, size).AddComponent<Text>();
    text.value = std::string(value);
    text.size = textSize;
    text.color = color;
    text.align = align;
    return text;
}

GameObject& ImageWidget(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    GameObject& picture = Node(parent, std::move(name), position, size);
    auto& image = picture.AddComponent<Image>();
    image.spriteId = std::string(sprite);
    image.color = color;
    return picture;
}

Image& StaticImage(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    auto& image = *ImageWidget(parent, std::move(name), position, size, sprite, color).GetComponent<Image>();
    // ImageWidget has just added the Image, so the lookup above finds it. With the target off,
    // taps reach what lies behind.
    image.raycastTarget = false;
    return image;
}

GameObject& Box(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    if (sprite.empty()) return Node(parent, std::move(name), position, size);
    return StaticImage(parent, std::move(name), position, size, sprite, color).GetGameObject();
}

GameObject& PlainButton(GameObject& panel, std::string_view name, std::string_view caption, Vec2 position, Vec2 size,
                        Color color, float textSize) {
    GameObject& b = ImageWidget(panel, std::string(name), position, size, "ui/Button", color);
    b.AddComponent<Button>();
    // CaptionOf rebuilds this name from the button's current name: "StatsButton" gives
    // "StatsButtonText". Renaming the button alone breaks that lookup.
    GameObject& label = b.CreateChild(std::string(name) + "Text");
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.value = std::string(caption);
    text.size = textSize;
    return b;
}

Text* CaptionOf(GameObject& button) {
    GameObject* label = button.Find(button.Name() + "Text");
    return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

void ClearBody(GameObject& panel) {
    if (GameObject* body = panel.Find("Body")) {
        // Only the string is emptied; the Body object stays active.
        if (auto* text = body->GetComponent<Text>()) text->value.clear();
    }
}

void SetShown(GameObject* object, bool shown) {
    // Null is accepted, so callers need no check for an optional widget, and SetActive runs only
    // on a real change.
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace ok
