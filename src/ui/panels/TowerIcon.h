#pragma once
// One tower kind in the buy panel's list: its picture (normal and gold), a glow and a highlight,
// a lock, a badge with how many more may be built, and the puzzle-piece progress bar of a
// locked kind. The parts are children of the icon's layout, found by name.
#include "config/Types.h"
#include "engine/Component.h"

namespace ok {

class Button;
class GameObject;
class Image;
class Text;

class TowerIcon : public Component {
public:
    TowerType towerType = TowerType::CookieJar;

    GameObject* glowImage = nullptr;
    GameObject* starburst = nullptr;
    GameObject* icon = nullptr;
    GameObject* goldIcon = nullptr;
    GameObject* lockImage = nullptr;
    GameObject* numTowersLeftIcon = nullptr;
    Text* numTowersLeft = nullptr;
    GameObject* progressBar = nullptr;
    Image* progressBarFill = nullptr;
    Text* progressBarText = nullptr;

    // Finds the parts, shows the kind's picture and turns the highlight off.
    void Awake(TowerType type);
    // The gold picture never shows in the list.
    void IconUpdate();

    [[nodiscard]] Button* GetButton() const;
    // Drawn in the black-and-white look (locked).
    [[nodiscard]] bool IsBlackAndWhite() const { return blackAndWhite_; }
    void SetBlackAndWhite(bool on);
    // Opacity of the glow, picture and gold picture.
    void SetOpacity(float alpha);
    [[nodiscard]] float Opacity() const { return opacity_; }

private:
    void ApplyLook();

    bool blackAndWhite_ = false;
    float opacity_ = 1.0f;
};

}  // namespace ok
