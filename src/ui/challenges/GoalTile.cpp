/*
 * Builds one row for a goal, with title, progress bar, reward picture and claim button, and later
 * repaints it from a Look. Build creates the named children and returns a light handle that refers
 * to them; Fill finds the parts again by those names, so a renamed child must be changed in both.
 * Filling does not touch the claim handler, which is fixed when the row is built.
 */
#include "ui/challenges/GoalTile.h"

#include <algorithm>

#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/WorldSetup.h"
#include "ui/ItemProps.h"
#include "ui/PanelWidgets.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

// Null when either the child or its component is absent, which lets Fill skip a part instead of
// failing.
template <class T>
T* Part(GameObject& root, std::string_view path) {
    GameObject* child = root.Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

constexpr Color kBarBack{0.45f, 0.3f, 0.2f, 0.85f};
constexpr Color kBarFill{1.0f, 0.72f, 0.25f, 1.0f};
constexpr Color kBarComplete{0.36f, 0.78f, 0.3f, 1.0f};

}  // namespace

// Positions are measured from the row's centre. onClaim must be callable, since the item's handler
// runs it without a check.
GoalTile GoalTile::Build(GameObject& parent, std::string name, Vec2 position, Vec2 size, std::function<void()> onClaim) {
    GameObject& root = Box(parent, std::move(name), position, size, "ui/Panel", Color::White());
    const float w = size.x;
    const float h = size.y;
    // Title and bar on the left, the reward's picture and its button on the right.
    const float textW = w - 450.0f;
    // For a width of 900 the text is 450 wide and centred at -195, so it spans -420 to 30. The
    // picture's centre falls at 120 and the button covers 230 to 430.
    const float textX = -w * 0.5f + 30.0f + textW * 0.5f;
    // The font shrinks with low rows: a height of 128 is capped at 40, while 96 gives about 32.6.
    Label(root, "AchievementTitleText", {textX, h * 0.2f}, {textW, h * 0.42f}, std::min(40.0f, h * 0.34f), TextAlign::Left);

    GameObject& bar = Box(root, "ProgressBar", {textX, -h * 0.22f}, {textW, h * 0.3f}, "ui/Bar", kBarBack);
    Box(bar, "Fill", {0, 0}, {textW - 8.0f, h * 0.3f - 8.0f}, "ui/Fill", kBarFill);
    Label(bar, "ProgressBarText", {0, 0}, {textW, h * 0.3f}, std::min(30.0f, h * 0.26f), TextAlign::Center, {}, Color::White());

    const float itemSide = h - 12.0f;
    DailyRewardItemView& item = DailyRewardItemView::Build(root, "DailyRewardItem", {w * 0.5f - 330.0f, 0}, {itemSide, itemSide});
    // The picture and the button lead to the same claim; this handler keeps its own copy of the
    // function.
    item.onCollect = [onClaim](DailyRewardItemView&) { onClaim(); };
    GameObject& button = PlainButton(root, "RewardButton", "", {w * 0.5f - 120.0f, 0}, {200, std::min(h - 16.0f, 96.0f)},
                                     UiStyle::ButtonGreen, 34);
    button.GetComponent<Image>()->raycastTarget = true;
    GameObject& price = button.CreateChild("Price");
    price.AddComponent<RectTransform>().Stretch();
    Label(price, "Value", {-24, 0}, {110, 70}, 40, TextAlign::Right, {}, Color::White());
    Box(price, "Icon", {58, 0}, {52, 52}, "ui/RainbowCookie", Color::White());
    button.GetComponent<Button>()->OnClick.Add(onClaim);

    // The handle keeps references, not the objects themselves, so Fill and Centre must check that
    // they still exist.
    GoalTile tile;
    tile.root_ = ObjectRef(&root);
    tile.item_ = Ref<DailyRewardItemView>(&item);
    return tile;
}

// A goal of zero or less counts as reached. Otherwise 3 of 5 gives "3/5", -2 of 5 gives "0/5", and
// 5 or more gives "COMPLETE!".
std::string GoalTile::ProgressText(int progress, int goal) {
    if (goal <= 0 || progress >= goal) return "COMPLETE!";
    return std::to_string(std::max(0, progress)) + "/" + std::to_string(goal);
}

void GoalTile::Fill(const Look& look) {
    GameObject* root = root_.Get();
    if (root == nullptr) return;
    if (auto* background = root->GetComponent<Image>()) background->color = look.background;
    if (auto* title = Part<Text>(*root, "AchievementTitleText")) title->value = look.title;

    // Follows the same rule as ProgressText, so bar and text agree: no goal means full, and
    // overshoot stops at 1. The casts matter, as 3 / 8 in integers would be 0 instead of 0.375.
    const float fraction = look.goal > 0 ? std::clamp(static_cast<float>(look.progress) / static_cast<float>(look.goal), 0.0f, 1.0f) : 1.0f;
    if (auto* fill = Part<Image>(*root, "ProgressBar/Fill")) {
        fill->fillAmount = fraction;
        fill->color = fraction >= 1.0f ? kBarComplete : kBarFill;
    }
    if (auto* text = Part<Text>(*root, "ProgressBar/ProgressBarText")) text->value = ProgressText(look.progress, look.goal);

    // Looked up on each fill because the icon is chosen with the current world's index as well as
    // the item.
    const ItemIcon icon = ItemProps::GetIcon(look.reward.itemType, look.reward.subType, WorldSetup::WorldIndex());
    if (DailyRewardItemView* item = item_.Get()) item->SetData(&look.reward, look.status);
    if (GameObject* button = root->Find("RewardButton")) {
        // The button goes by claimable alone, while the picture above goes by status, so the
        // caller must keep the two consistent.
        if (auto* press = button->GetComponent<Button>()) press->interactable = look.claimable;
        if (auto* image = button->GetComponent<Image>()) image->color = look.claimable ? UiStyle::ButtonGreen : UiStyle::GreyedOut;
        if (auto* value = Part<Text>(*button, "Price/Value")) value->value = NumberFormatter::Format(look.reward.amount);
        if (auto* currency = Part<Image>(*button, "Price/Icon")) {
            currency->spriteId = std::string(icon.spriteId);
            currency->color = icon.color;
        }
    }
}

// Empty when the row or its rectangle is gone; the panel then uses its own fallback point.
std::optional<Vec2> GoalTile::Centre() const {
    const GameObject* root = root_.Get();
    const auto* rect = root != nullptr ? root->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    return rect->CanvasRect().Center();
}

}  // namespace ok
