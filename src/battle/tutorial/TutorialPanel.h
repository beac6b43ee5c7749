#pragma once
// The tutorial's one text panel. It sits under one of three anchors (top, middle, bottom of the
// screen) and keeps its own layout when it moves between them. It never catches taps: the player
// must be able to tap the spot it points at.
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace ok {

class GameObject;
class Text;

enum class TutorialPanelPosition { Top, Middle, Bottom };

class TutorialPanel final : public Component {
public:
    static constexpr std::string_view ObjectName = "TutorialPanel";

    // Builds the anchors and the (hidden) panel under the UI root and returns the panel.
    static TutorialPanel& Build(GameObject& uiRoot);

    Text* tutorialText = nullptr;
    GameObject* topPlaceholder = nullptr;
    GameObject* middlePlaceholder = nullptr;
    GameObject* bottomPlaceholder = nullptr;

    void Show(TutorialPanelPosition position);
    void Hide();
    // An empty text leaves the current one.
    void SetText(std::string_view text);

    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] TutorialPanelPosition Position() const { return position_; }
    [[nodiscard]] const std::string& CurrentText() const;

private:
    TutorialPanelPosition position_ = TutorialPanelPosition::Top;
};

}  // namespace ok
