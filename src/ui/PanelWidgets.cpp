#include "ui/PanelWidgets.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace ok {

GameObject& Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float textSize, TextAlign align,
                  std::string_view value) {
    GameObject& label = parent.CreateChild(std::move(name));
    auto& rect = label.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    auto& text = label.AddComponent<Text>();
    text.value = std::string(value);
    text.size = textSize;
    text.color = kPanelInk;
    text.align = align;
    return label;
}

GameObject& ImageWidget(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    GameObject& picture = parent.CreateChild(std::move(name));
    auto& rect = picture.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    auto& image = picture.AddComponent<Image>();
    image.spriteId = std::string(sprite);
    image.color = color;
    return picture;
}

GameObject& Box(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view sprite, Color color) {
    if (!sprite.empty()) {
        GameObject& box = ImageWidget(parent, std::move(name), position, size, sprite, color);
        box.GetComponent<Image>()->raycastTarget = false;
        return box;
    }
    GameObject& box = parent.CreateChild(std::move(name));
    auto& rect = box.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    return box;
}

GameObject& PlainButton(GameObject& panel, std::string_view name, std::string_view caption, Vec2 position, Vec2 size,
                        Color color, float textSize) {
    GameObject& b = panel.CreateChild(std::string(name));
    auto& rt = b.AddComponent<RectTransform>();
    rt.position = position;
    rt.size = size;
    auto& image = b.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = color;
    b.AddComponent<Button>();
    GameObject& label = b.CreateChild(std::string(name) + "Text");
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>();
    text.value = std::string(caption);
    text.size = textSize;
    return b;
}

}  // namespace ok
