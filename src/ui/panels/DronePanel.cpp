/*
 * Lays out and runs the panel that shows how many of the day's drones were found and asks for the
 * current chest to be collected. Build creates the named children, and Awake later finds them by
 * those same names and wires the presses. The count given to SetCrashedDrones decides the label
 * and each tile's status, but reaches the screen only through RefreshContent, which Show also
 * calls. Presses on a tile or the advert button end in the single onCollect callback.
 */
#include "ui/panels/DronePanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/DailyRewardItemView.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/panels/UpgradeSellTower.h"

namespace ok {
namespace {

constexpr Color kGreen{0.45f, 0.78f, 0.36f, 1.0f};
constexpr Vec2 kTileSize{230.0f, 230.0f};
// Measured from centre to centre, so tiles 230 wide leave 40 between them.
constexpr float kTileGap = 270.0f;

template <class T>
T* ChildComponent(GameObject& root, std::string_view path) {
    GameObject* child = root.Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// The child names are a contract with Awake, which looks them up by path; a renamed child would be
// left unfilled or unwired without an error.
void DronePanel::Build(GameObject& panel) {
    Label(panel, "FoundTodayText", {0, 330}, {800, 80}, 56, TextAlign::Center, FoundTodayText(0));
    GameObject& rewards = panel.CreateChild("Rewards");
    rewards.AddComponent<RectTransform>().position = {0, 60};
    for (int i = 0; i < MaxDrones; ++i) {
        DailyRewardItemView::Build(rewards, "RewardTile" + std::to_string(i), {(static_cast<float>(i) - 1.0f) * kTileGap, 0.0f}, kTileSize);
    }
    GameObject& advert = PlainButton(panel, "PlayAdButton", "OPEN", {0, -300}, {420, 130}, kGreen, 50);
    GameObject& tv = ImageWidget(advert, "TvIcon", {-150, 0}, {80, 64}, "ui/AdvertTv");
    // The icon lies over the button, so it must not take the pointer itself.
    tv.GetComponent<Image>()->raycastTarget = false;
}

std::string DronePanel::FoundTodayText(int crashedDrones) {
    return std::to_string(crashedDrones) + "/" + std::to_string(MaxDrones) + " FOUND TODAY";
}

// Tiles before the count are collected and the one at the count is current. With a count of 1 the
// three read Collected, Current, Unavailable; with 3 no tile is current.
DailyRewardItemStatus DronePanel::StatusOf(int tile, int crashedDrones) {
    if (tile < crashedDrones) return DailyRewardItemStatus::Collected;
    return tile == crashedDrones ? DailyRewardItemStatus::Current : DailyRewardItemStatus::Unavailable;
}

std::optional<DailyRewardItem> DronePanel::RewardAt(int index) {
    if (index < 0 || index >= MaxDrones) return std::nullopt;
    return Rewards[static_cast<std::size_t>(index)];
}

DronePanel::DronePanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

void DronePanel::Awake() {
    PanelPopup::Awake();
    // Show, RefreshContent and SetAdvertButtonShown all call Awake, so it runs many times. Without
    // this guard each run would add another click handler and one press would collect repeatedly.
    if (wired_) return;
    wired_ = true;
    GameObject& root = GetGameObject();
    label_ = ChildComponent<Text>(root, "FoundTodayText");
    advertButton_ = root.Find("PlayAdButton");
    for (int i = 0; i < MaxDrones; ++i) {
        DailyRewardItemView* tile = ChildComponent<DailyRewardItemView>(root, "Rewards/RewardTile" + std::to_string(i));
        tiles_[static_cast<std::size_t>(i)] = tile;
        if (tile != nullptr) tile->onCollect = [this](DailyRewardItemView&) { UiEvent_Collect(); };
    }
    if (auto* button = ChildComponent<Button>(root, "PlayAdButton")) button->OnClick.Add([this] { UiEvent_Collect(); });
}

void DronePanel::Show() {
    Awake();
    UIManager& ui = UIManager::Get();
    if (Popup* ff = ui.GetFastForwardPopup(); ff != nullptr && ff->IsVisible()) ff->HideWithoutTriggeringAnimation();
    if (Popup* upgrade = ui.GetUpgradeSellTower(); upgrade != nullptr && upgrade->IsVisible()) upgrade->HideWithoutTriggeringAnimation();
    PanelPopup::Show();
    // Undoes an earlier SetAdvertButtonShown(false), so each opening starts with the button
    // visible.
    SetAdvertButtonShown(true);
    RefreshContent();
}

// Only stores the count, kept within 0 to MaxDrones; a panel already on screen needs
// RefreshContent afterwards.
void DronePanel::SetCrashedDrones(int crashedDrones) { crashedDrones_ = std::clamp(crashedDrones, 0, MaxDrones); }

void DronePanel::RefreshContent() {
    Awake();
    if (label_ != nullptr) label_->value = FoundTodayText(crashedDrones_);
    for (int i = 0; i < MaxDrones; ++i) {
        const auto index = static_cast<std::size_t>(i);
        shown_[index] = StatusOf(i, crashedDrones_);
        if (tiles_[index] != nullptr) tiles_[index]->SetData(&Rewards[index], shown_[index]);
    }
}

void DronePanel::SetAdvertButtonShown(bool shown) {
    Awake();
    if (advertButton_ != nullptr) advertButton_->SetActive(shown);
}

bool DronePanel::AdvertButtonShown() const { return advertButton_ != nullptr && advertButton_->ActiveSelf(); }

// The view points into the label's own text, so it must not be kept across a RefreshContent.
std::string_view DronePanel::FoundToday() const { return label_ != nullptr ? std::string_view(label_->value) : std::string_view(); }

void DronePanel::UiEvent_Collect() {
    if (UIManager::Get().IsPopupAnimating()) return;
    if (onCollect) onCollect();
}

}  // namespace ok
