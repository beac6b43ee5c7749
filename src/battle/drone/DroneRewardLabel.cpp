/*
 * Mirrors a fly-up label as an interface object with an icon on the left and the amount on the
 * right. Build creates the objects once, hidden, and Follow copies the label's visibility,
 * position, scale and text onto them each frame. Until Build has run, Follow does nothing and
 * Shown is false.
 */
#include "battle/drone/DroneRewardLabel.h"

#include "economy/FlyUpLabel.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace ok {
namespace {

constexpr Vec2 kIconSize{70.0f, 70.0f};
constexpr float kIconGap = 20.0f;

}  // namespace

void DroneRewardLabel::Build(GameObject& uiRoot, std::string name, std::string_view icon, Color color) {
    GameObject& root = uiRoot.CreateChild(std::move(name));
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};  // canvas positions, as the label has them
    rect.size = {360.0f, 90.0f};
    GameObject& label = root.CreateChild("Amount");
    auto& labelRect = label.AddComponent<RectTransform>();
    // Half the icon plus half the gap puts the text 45 to the right of the root and the icon 45 to
    // the left.
    labelRect.position = {kIconSize.x * 0.5f + kIconGap * 0.5f, 0.0f};
    labelRect.size = {280.0f, 90.0f};
    text_ = &label.AddComponent<Text>();
    text_->size = TextSize;
    text_->color = color;
    text_->align = TextAlign::Left;
    GameObject& picture = root.CreateChild("Icon");
    auto& pictureRect = picture.AddComponent<RectTransform>();
    pictureRect.position = {-kIconSize.x * 0.5f - kIconGap * 0.5f, 0.0f};
    pictureRect.size = kIconSize;
    auto& image = picture.AddComponent<Image>();
    image.spriteId = std::string(icon);
    image.raycastTarget = false;
    icon_ = &picture;
    root.SetActive(false);
    // Assigned together with text_ and icon_, so Follow's single check of root_ covers all three.
    root_ = &root;
}

void DroneRewardLabel::Follow(const FlyUpLabel& label) {
    if (root_ == nullptr) return;
    root_->SetActive(label.Visible());
    if (!label.Visible()) return;
    if (auto* rect = root_->GetComponent<RectTransform>()) rect->position = label.Position();
    const float scale = label.Scale();
    // Scaled from the constant, not from the current size, which would compound every frame.
    text_->size = TextSize * scale;
    // Written only when the amount changes: no text is built per frame.
    if (label.Text() != shown_) {
        shown_ = std::string(label.Text());
        text_->value = "+" + shown_;
    }
    if (auto* rect = icon_->GetComponent<RectTransform>()) rect->size = kIconSize * scale;
}

bool DroneRewardLabel::Shown() const { return root_ != nullptr && root_->ActiveSelf(); }

}  // namespace ok
