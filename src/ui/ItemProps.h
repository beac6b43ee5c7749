#pragma once
// What a reward item is called and how it is drawn: the display names of the reward, login-streak
// and challenge items, and the icon (sprite, tint, size multiplier) the reward icon, the reward
// popup and the panels show for it.
#include <string>
#include <string_view>

#include "config/Types.h"
#include "engine/Math.h"

namespace ok {

struct ItemIcon {
    std::string_view spriteId;
    Color color = Color::White();
    float scale = 1.0f;  // the icon is drawn scale x 100 canvas pixels wide
};

class ItemProps {
public:
    // A tower's name comes from the balance document; unknown items read "Unknown".
    [[nodiscard]] static std::string GetName(ItemType type, int subType);
    // worldIndex picks the world's own ribbon; out-of-range values draw the first world's.
    [[nodiscard]] static ItemIcon GetIcon(ItemType type, int subType, int worldIndex);
};

}  // namespace ok
