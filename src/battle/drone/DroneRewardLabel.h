#pragma once
// What a drone paid, rising from where it hit the ground: the coins manager's fly-up label
// ("+197" beside the currency's icon) shown as an interface object that follows it.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace ok {

class FlyUpLabel;
class GameObject;
class Image;
class Text;

class DroneRewardLabel {
public:
    static constexpr float TextSize = 64.0f;

    void Build(GameObject& uiRoot, std::string name, std::string_view icon, Color color);
    // Every frame: placed, sized and filled as the label stands, hidden when it is not showing.
    void Follow(const FlyUpLabel& label);
    [[nodiscard]] bool Shown() const;

private:
    GameObject* root_ = nullptr;
    Text* text_ = nullptr;
    GameObject* icon_ = nullptr;
    std::string shown_;  // the amount on the label now
};

}  // namespace ok
