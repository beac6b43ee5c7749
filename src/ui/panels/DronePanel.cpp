#include "ui/panels/DronePanel.h"

#include <algorithm>

#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/ItemProps.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/panels/UpgradeSellTower.h"

namespace ok {
namespace {

constexpr Color kGreen{0.45f, 0.78f, 0.36f, 1.0f};
constexpr Color kGrey{0.62f, 0.6f, 0.58f, 1.0f};
constexpr Color kBadgeRed{0.9f, 0.25f, 0.2f, 1.0f};
// The icon of a chest still to come, dimmed as well as greyed (the chest's own wood is coloured).
constexpr float kUnavailableIconShade = 0.6f;
constexpr float kTileSize = 230.0f;
constexpr float kTileGap = 270.0f;

// Pictures on a tile only show: the tile's own button takes the tap.
GameObject& IconImage(GameObject& parent, std::string name, std::string spriteId, Vec2 position, Vec2 size) {
    GameObject& object = ImageWidget(parent, std::move(name), position, size, spriteId);
    object.GetComponent<Image>()->raycastTarget = false;
    return object;
}

template <class T>
T* ChildComponent(GameObject& root, std::string_view path) {
    GameObject* child = root.Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

Color Desaturated(Color c, float saturation) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey + (c.r - grey) * saturation, grey + (c.g - grey) * saturation, grey + (c.b - grey) * saturation, c.a};
}

}  // namespace

void DronePanel::Build(GameObject& panel) {
    Label(panel, "FoundTodayText", {0, 330}, {800, 80}, 56, TextAlign::Center, FoundTodayText(0));
    GameObject& rewards = panel.CreateChild("Rewards");
    rewards.AddComponent<RectTransform>().position = {0, 60};
    for (int i = 0; i < MaxDrones; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kTileGap;
        GameObject& tile = IconImage(rewards, "RewardTile" + std::to_string(i), "ui/Button", {x, 0}, {kTileSize, kTileSize});
        IconImage(tile, "Icon", "ui/Chest", {0, 10}, {150, 150});
        Label(tile, "Amount", {60, -80}, {120, 50}, 38, TextAlign::Right);
        IconImage(tile, "CollectedMark", "ui/Check", {70, 70}, {80, 80}).SetActive(false);
        IconImage(tile, "Badge", "ui/Circle", {-90, 90}, {44, 44}).GetComponent<Image>()->color = kBadgeRed;
        tile.Find("Badge")->SetActive(false);
    }
    GameObject& advert = PlainButton(panel, "PlayAdButton", "OPEN", {0, -300}, {420, 130}, kGreen, 50);
    IconImage(advert, "TvIcon", "ui/AdvertTv", {-150, 0}, {80, 64});
}

std::string DronePanel::FoundTodayText(int crashedDrones) {
    return std::to_string(crashedDrones) + "/" + std::to_string(MaxDrones) + " FOUND TODAY";
}

DronePanel::TileStatus DronePanel::StatusOf(int tile, int crashedDrones) {
    if (tile < crashedDrones) return TileStatus::Collected;
    return tile == crashedDrones ? TileStatus::Current : TileStatus::Unavailable;
}

std::optional<DronePanel::Reward> DronePanel::RewardAt(int index) {
    if (index < 0 || index >= MaxDrones) return std::nullopt;
    return Rewards[static_cast<std::size_t>(index)];
}

DronePanel::DronePanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

void DronePanel::Awake() {
    PanelPopup::Awake();
    if (wired_) return;
    wired_ = true;
    GameObject& root = GetGameObject();
    label_ = ChildComponent<Text>(root, "FoundTodayText");
    advertButton_ = root.Find("PlayAdButton");
    for (int i = 0; i < MaxDrones; ++i) tiles_[static_cast<std::size_t>(i)] = root.Find("Rewards/RewardTile" + std::to_string(i));
    if (auto* button = ChildComponent<Button>(root, "PlayAdButton")) button->OnClick.Add([this] { UiEvent_Collect(); });
}

void DronePanel::Show() {
    Awake();
    UIManager& ui = UIManager::Get();
    if (Popup* ff = ui.GetFastForwardPopup(); ff != nullptr && ff->IsVisible()) ff->HideWithoutTriggeringAnimation();
    if (Popup* upgrade = ui.GetUpgradeSellTower(); upgrade != nullptr && upgrade->IsVisible()) upgrade->HideWithoutTriggeringAnimation();
    PanelPopup::Show();
    SetAdvertButtonShown(true);
    RefreshContent();
}

void DronePanel::SetCrashedDrones(int crashedDrones) { crashedDrones_ = std::clamp(crashedDrones, 0, MaxDrones); }

void DronePanel::RefreshContent() {
    Awake();
    if (label_ != nullptr) label_->value = FoundTodayText(crashedDrones_);
    for (int i = 0; i < MaxDrones; ++i) ShowTile(i, Rewards[static_cast<std::size_t>(i)], StatusOf(i, crashedDrones_));
}

// The tile's form by status: found ones marked and faded, later ones greyed, this one lit.
void DronePanel::ShowTile(int tile, const Reward& reward, TileStatus status) {
    shown_[static_cast<std::size_t>(tile)] = status;
    GameObject* root = tiles_[static_cast<std::size_t>(tile)];
    if (root == nullptr) return;
    const bool collected = status == TileStatus::Collected;
    const bool unavailable = status == TileStatus::Unavailable;
    const float opacity = collected ? 0.5f : 1.0f;
    if (auto* background = root->GetComponent<Image>()) {
        Color c = unavailable ? Desaturated(kGrey, 0.0f) : kGreen;
        c.a = opacity;
        background->color = c;
    }
    const ItemIcon icon = ItemProps::GetIcon(reward.itemType, reward.subType, 0);
    if (auto* image = ChildComponent<Image>(*root, "Icon")) {
        image->spriteId = std::string(icon.spriteId);
        Color c = icon.color;
        if (unavailable) {
            c = Desaturated(c, 0.3f);
            c = {c.r * kUnavailableIconShade, c.g * kUnavailableIconShade, c.b * kUnavailableIconShade, c.a};
        }
        c.a = opacity;
        image->color = c;
        if (auto* rect = image->GetGameObject().GetComponent<RectTransform>()) rect->size = {150 * icon.scale, 150 * icon.scale};
    }
    if (auto* amount = ChildComponent<Text>(*root, "Amount")) {
        amount->value = reward.amount > 1 ? NumberFormatter::Format(reward.amount) : std::string();
    }
    if (GameObject* mark = root->Find("CollectedMark")) mark->SetActive(collected);
    if (GameObject* badge = root->Find("Badge")) badge->SetActive(status == TileStatus::Current);
}

void DronePanel::SetAdvertButtonShown(bool shown) {
    Awake();
    if (advertButton_ != nullptr) advertButton_->SetActive(shown);
}

bool DronePanel::AdvertButtonShown() const { return advertButton_ != nullptr && advertButton_->ActiveSelf(); }

std::string_view DronePanel::FoundToday() const { return label_ != nullptr ? std::string_view(label_->value) : std::string_view(); }

void DronePanel::UiEvent_Collect() {
    if (UIManager::Get().IsPopupAnimating()) return;
    if (onCollect) onCollect();
}

}  // namespace ok
