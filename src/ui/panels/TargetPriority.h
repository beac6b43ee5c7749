#pragma once
#include <functional>
// The selector beside the selected tower that changes what it aims at: two arrows cycling
// Weak, First, Last and Strong, and the mode's name. Towers that hit everything in range (mode
// All) show no arrows and keep their mode.
#include <string_view>

#include "config/Types.h"
#include "engine/Component.h"

namespace ok {

class GameObject;
class Text;
class Tower;

class TargetPriority final : public Component {
public:
    // The player's turn of the selected tower's mode by one step; unset, the arrows turn it here.
    std::function<void(int direction)> toggleCallback;

    static constexpr float kOffsetAbove = 1.0f;
    static constexpr float kOffsetBelow = -0.75f;

    GameObject* leftButton = nullptr;
    GameObject* rightButton = nullptr;
    Text* towerTargetModeText = nullptr;

    // The selector of the active scene, found once per scene.
    static TargetPriority* Get();
    static std::string_view ModeName(TowerTargetMode mode);
    // Mode += direction, cycling through the four aiming modes; All stays All.
    static void ToggleTargetMode(Tower& tower, int direction);

    void Awake();
    // Every frame while a tower is selected.
    void UpdateSelector(Tower& tower, bool panelAtTop);
    void UIEvent_LeftButton();
    void UIEvent_RightButton();

private:
    void Turn(int direction);
    Tower* shown_ = nullptr;
    bool wired_ = false;
};

}  // namespace ok
