#pragma once
// Builds the battle scene's interface from the panel layouts (assets/ui): the panel container
// with the shared tap catcher, the upgrade/sell panel's own catcher and its two screen areas,
// the target selector, and one popup object for every panel of the registry. Panels whose
// content belongs to other parts of the game get a titled frame until that content arrives.
#include <string_view>

namespace ok {

class CancelClickCatcher;
class GameObject;
class Popup;
class TargetPriority;

struct BattlePanels {
    GameObject* panelContainer = nullptr;
    CancelClickCatcher* cancelCatcher = nullptr;
    Popup* chestOpening = nullptr;
    TargetPriority* targetPriority = nullptr;
};

class PanelsBuilder {
public:
    static constexpr std::string_view ContainerName = "UIPanels";
    static constexpr float kPlaceholderHeight = 360.0f;
    // The bottom area stands this far up, clear of the recipe and the main buttons below it.
    static constexpr float kBottomAreaLift = 150.0f;

    // Adds everything under uiRoot (which needs no RectTransform of its own).
    static BattlePanels Build(GameObject& uiRoot);
    // The title the frame of a registry panel shows.
    static std::string_view TitleOf(std::string_view panelName);
};

}  // namespace ok
