#pragma once
// The reward tile the drone panel, the daily challenges and the login-streak calendar share: a
// coloured background, the reward's icon with its amount, a check mark once collected, and, while
// the reward waits to be taken, a turning burst behind a bobbing icon, a badge and a live button.
//
// Children of the tile's root (found by name): "Burst", "Icon", "Amount", "CollectedMark",
// "Badge", and "DayLabel" on tiles built with one. The root carries the background and the button.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "meta/DailyRewardItem.h"

namespace ok {

class Button;
class GameObject;
class Image;
class Material;
class Text;

class DailyRewardItemView : public Component {
public:
    static constexpr float CollectedOpacity = 0.5f;
    static constexpr float DimmedIconSaturation = 0.3f;

    // A tile under parent, centred at position (canvas units) with the given size. index: -1 for a
    // plain tile, 0..3 for the login streak's day-7 tiles; withDayLabel adds the "Day N" label.
    static DailyRewardItemView& Build(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                      int index = -1, bool withDayLabel = false);
    ~DailyRewardItemView() override;

    // The form by status (drone panel, challenge tiles). A null item logs "dailyRewardItem is null.".
    void SetData(const DailyRewardItem* item, DailyRewardItemStatus status);
    // The parts, for forms of their own (the login streak's day forms):
    void ShowItem(const DailyRewardItem& item);  // icon; amount label only when > 1
    void SetCollectedMark(bool shown);
    void SetOpacity(float opacity);
    void SetBackgroundDesaturated(bool desaturated);
    void SetIconSaturation(float saturation);
    void SetClaimable(bool on);                  // burst, icon animation, badge and the tile's button
    void SetBackgroundGreen(bool green);         // the style's green daily-reward colour, else its grey
    void SetDayLabel(int day);                   // "Day " + day, when the tile has a day label
    [[nodiscard]] int Index() const;
    std::function<void(DailyRewardItemView&)> onCollect;  // the tile's button was pressed

    // What the tile shows now, for tests and the state dump.
    [[nodiscard]] bool IsClaimable() const { return claimable_; }
    [[nodiscard]] bool CollectedMarkShown() const;
    [[nodiscard]] float Opacity() const { return opacity_; }
    [[nodiscard]] bool BackgroundGreen() const { return green_; }
    [[nodiscard]] bool BackgroundDesaturated() const { return desaturated_; }
    [[nodiscard]] float IconSaturation() const { return iconSaturation_; }
    [[nodiscard]] const DailyRewardItem& Item() const { return item_; }
    [[nodiscard]] Button* TileButton() const { return button_; }
    [[nodiscard]] Text* AmountText() const { return amount_; }
    [[nodiscard]] Text* DayLabelText() const { return dayLabel_; }
    [[nodiscard]] Image* IconImage() const { return icon_; }

private:
    void Repaint();
    void StartClaimAnimation();
    void StopClaimAnimation();

    int index_ = -1;
    Image* background_ = nullptr;
    Material* backgroundLook_ = nullptr;
    Button* button_ = nullptr;
    GameObject* burst_ = nullptr;
    GameObject* iconObject_ = nullptr;
    Image* icon_ = nullptr;
    Material* iconLook_ = nullptr;
    Text* amount_ = nullptr;
    GameObject* mark_ = nullptr;
    GameObject* badge_ = nullptr;
    Text* dayLabel_ = nullptr;
    DailyRewardItem item_{};
    float iconScale_ = 1.0f;
    float opacity_ = 1.0f;
    float iconSaturation_ = 1.0f;
    bool desaturated_ = false;
    bool green_ = true;
    bool claimable_ = false;
};

}  // namespace ok
