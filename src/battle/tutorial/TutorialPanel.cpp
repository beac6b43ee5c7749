/*
 * Builds three full-width anchor strips under the UI root and a single hidden panel, then moves
 * that panel between the strips. Build must come first, because it fills the pointers that the
 * other methods follow. Show picks the strip, reparents the panel if needed and activates it,
 * while SetText and Hide work independently of it, so the text may be set before the panel
 * appears.
 */
#include "battle/tutorial/TutorialPanel.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace ok {
namespace {
constexpr Color kTextColor{0.36f, 0.2f, 0.09f, 1.0f};
constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 220.0f;
// Clear of the top bar, the next reward's icon and of the bottom buttons.
constexpr float kTopInset = 450.0f;
// The text keeps this far from the panel's border.
constexpr float kTextPaddingX = 40.0f, kTextPaddingY = 30.0f;
constexpr float kBottomInset = 380.0f;

// Both anchors share one height and span the parent from left to right, so a width of 0 means the
// parent's full width. The offset counts upwards from that height: -450 from the top edge, +380
// from the bottom one.
GameObject& MakePlaceholder(GameObject& parent, std::string name, float anchorY, float offsetY) {
    GameObject& placeholder = parent.CreateChild(std::move(name));
    auto& rect = placeholder.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, anchorY};
    rect.anchorMax = {1.0f, anchorY};
    rect.position = {0.0f, offsetY};
    rect.size = {0.0f, kPanelHeight};
    return placeholder;
}
}  // namespace

TutorialPanel& TutorialPanel::Build(GameObject& uiRoot) {
    GameObject& top = MakePlaceholder(uiRoot, "TutorialTopPlaceholder", 1.0f, -kTopInset);
    GameObject& middle = MakePlaceholder(uiRoot, "TutorialMiddlePlaceholder", 0.5f, 0.0f);
    GameObject& bottom = MakePlaceholder(uiRoot, "TutorialBottomPlaceholder", 0.0f, kBottomInset);

    // Starts under the top strip, which matches the initial value of position_.
    GameObject& object = top.CreateChild(std::string(ObjectName));
    auto& rect = object.AddComponent<RectTransform>();
    rect.size = {kPanelWidth, kPanelHeight};
    auto& image = object.AddComponent<Image>();
    image.spriteId = "ui/Panel";
    image.raycastTarget = false;

    GameObject& label = object.CreateChild("TutorialText");
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.Stretch();
    // On a stretched rect the size is added to the parent's, so negative values shrink it: 960 by
    // 220 becomes 880 by 160.
    labelRect.size = {-2.0f * kTextPaddingX, -2.0f * kTextPaddingY};
    auto& text = label.AddComponent<Text>();
    text.size = 52.0f;
    text.color = kTextColor;

    auto& panel = object.AddComponent<TutorialPanel>();
    panel.tutorialText = &text;
    panel.topPlaceholder = &top;
    panel.middlePlaceholder = &middle;
    panel.bottomPlaceholder = &bottom;
    object.SetActive(false);
    return panel;
}

void TutorialPanel::Show(TutorialPanelPosition position) {
    // A value other than Top or Middle falls through to the bottom strip.
    GameObject* anchor = position == TutorialPanelPosition::Top      ? topPlaceholder
                         : position == TutorialPanelPosition::Middle ? middlePlaceholder
                                                                     : bottomPlaceholder;
    GameObject& object = GetGameObject();
    // Local layout kept: the panel sits the same way in whichever anchor holds it.
    if (anchor != nullptr && object.Parent() != anchor) object.SetParent(anchor, false);
    // Recorded even when the strip is missing; the panel then shows under its present parent.
    position_ = position;
    object.SetActive(true);
}

void TutorialPanel::Hide() { GetGameObject().SetActive(false); }

void TutorialPanel::SetText(std::string_view text) {
    if (text.empty() || tutorialText == nullptr) return;
    tutorialText->value = std::string(text);
}

bool TutorialPanel::IsShowing() const { return GetGameObject().ActiveSelf(); }

const std::string& TutorialPanel::CurrentText() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return tutorialText != nullptr ? tutorialText->value : none;
}

}  // namespace ok
