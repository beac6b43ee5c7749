/*
 * Builds a reward tile from child objects and repaints it from a few stored values. SetData turns
 * a status into calls to the part setters, which callers may also use directly. The look setters
 * store their value and end in Repaint, which works out colours, alpha and saturation from all of
 * them together, so their order doesn't matter for the paint. SetClaimable stands apart: it
 * switches the burst, badge and button and starts or stops the icon's bob. A press on the button
 * goes out through onCollect.
 */
#include "ui/DailyRewardItemView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "meta/WorldSetup.h"
#include "platform/Log.h"
#include "ui/ItemProps.h"
#include "ui/PanelWidgets.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

constexpr float kBurstAlpha = 0.85f;
// Multiplies the icon's own scale rather than replacing it: an icon at 1.2 swells to 1.344.
constexpr float kBobScale = 1.12f;
constexpr float kBobSeconds = 0.45f;

// Both anchors share one point of the tile, and position is the offset from it: {0.5, 0.5} for the
// centred parts, {1, 1} for the badge.
GameObject& Part(GameObject& tile, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = tile.CreateChild(std::move(name));
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.position = position;
    rect.size = size;
    return o;
}

Image& TilePicture(GameObject& o, std::string_view sprite, Color color = Color::White()) {
    auto& image = o.AddComponent<Image>();
    image.spriteId = std::string(sprite);
    image.color = color;
    image.raycastTarget = false;  // the tile's own background takes the tap
    return image;
}

void SetAlpha(Image* image, float alpha) {
    if (image != nullptr) image->color.a = alpha;
}
void SetAlpha(Text* text, float alpha) {
    if (text != nullptr) text->color.a = alpha;
}

}  // namespace

DailyRewardItemView& DailyRewardItemView::Build(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                                int index, bool withDayLabel) {
    GameObject& tile = parent.CreateChild(std::move(name));
    auto& rect = tile.AddComponent<RectTransform>();
    rect.position = position;
    rect.size = size;
    auto& view = tile.AddComponent<DailyRewardItemView>();
    view.index_ = index;
    view.background_ = &TilePicture(tile, "ui/RewardTile", UiStyle::DailyRewardGreen);
    view.background_->raycastTarget = true;
    view.backgroundLook_ = &tile.AddComponent<Material>();
    view.button_ = &tile.AddComponent<Button>();
    // onCollect is looked up at the press, so it can be set or changed after Build; while it is
    // empty a press does nothing.
    view.button_->OnClick.Add([&view] {
        if (view.onCollect) view.onCollect(view);
    });

    // Square parts are sized by the shorter edge so they keep their shape on an oblong tile. At
    // 200 x 260, side is 200: the burst is 230 wide, and the icon 116, or 96 under a day label.
    const float side = std::min(size.x, size.y);
    view.burst_ = &Part(tile, "Burst", {0.5f, 0.5f}, {0, 0}, {side * 1.15f, side * 1.15f});
    TilePicture(*view.burst_, "ui/Burst", Color(1.0f, 0.92f, 0.5f, kBurstAlpha));
    // A day label takes the tile's top: the icon sits lower and smaller under it.
    const float iconSide = side * (withDayLabel ? 0.48f : 0.58f);
    view.iconObject_ = &Part(tile, "Icon", {0.5f, 0.5f}, {0, size.y * (withDayLabel ? -0.02f : 0.04f)}, {iconSide, iconSide});
    view.icon_ = &TilePicture(*view.iconObject_, "ui/RainbowCookie");
    view.iconLook_ = &view.iconObject_->AddComponent<Material>();
    view.amount_ = &Label(tile, "Amount", {0, -size.y * 0.36f}, {size.x * 0.9f, size.y * 0.24f}, side * 0.2f,
                          TextAlign::Center, {}, Color::White());
    view.mark_ = &Part(tile, "CollectedMark", {0.5f, 0.5f}, {0, 0}, {side * 0.5f, side * 0.5f});
    TilePicture(*view.mark_, "ui/CollectedMark");
    view.badge_ = &Part(tile, "Badge", {1.0f, 1.0f}, {-side * 0.08f, -side * 0.08f}, {side * 0.26f, side * 0.26f});
    TilePicture(*view.badge_, "ui/Badge");
    if (withDayLabel) {
        view.dayLabel_ = &Label(tile, "DayLabel", {0, size.y * 0.39f}, {size.x * 0.9f, size.y * 0.18f}, side * 0.16f);
    }
    // A fresh tile waits for its data: nothing to take yet.
    view.SetCollectedMark(false);
    // claimable_ is already false here, so no animation is touched; the call is needed to hide the
    // burst and badge and disable the button.
    view.SetClaimable(false);
    view.amount_->GetGameObject().SetActive(false);
    view.Repaint();
    return view;
}

DailyRewardItemView::~DailyRewardItemView() = default;

// Collected gives the check mark at half opacity, Unavailable a grey background and a dulled icon,
// and Current the live button with its burst and bob. Each setter is called for every status, so
// nothing of an earlier status is left on a reused tile.
void DailyRewardItemView::SetData(const DailyRewardItem* item, DailyRewardItemStatus status) {
    // A null item leaves the tile showing what it showed before.
    if (item == nullptr) {
        Log::Error("dailyRewardItem is null.");
        return;
    }
    const bool collected = status == DailyRewardItemStatus::Collected;
    const bool unavailable = status == DailyRewardItemStatus::Unavailable;
    // Must come before SetClaimable: a bob started there takes its peak from the iconScale_ stored
    // here.
    ShowItem(*item);
    SetCollectedMark(collected);
    SetOpacity(collected ? CollectedOpacity : 1.0f);
    SetBackgroundDesaturated(unavailable);
    SetIconSaturation(unavailable ? DimmedIconSaturation : 1.0f);
    SetClaimable(status == DailyRewardItemStatus::Current);
    SetBackgroundGreen(!unavailable);
}

void DailyRewardItemView::ShowItem(const DailyRewardItem& item) {
    item_ = item;
    const ItemIcon look = ItemProps::GetIcon(item.itemType, item.subType, WorldSetup::WorldIndex());
    if (icon_ != nullptr) {
        icon_->spriteId = std::string(look.spriteId);
        icon_->color = look.color;
    }
    // A zero, negative or non-finite scale would hide, flip or break the icon, so it counts as 1.
    iconScale_ = std::isfinite(look.scale) && look.scale > 0.0f ? look.scale : 1.0f;
    // While the tile is claimable the running tween owns the icon's scale, so it isn't written
    // here; StopClaimAnimation applies iconScale_ when the bob ends.
    if (iconObject_ != nullptr && !claimable_) iconObject_->GetTransform().SetLocalScale({iconScale_, iconScale_, 1.0f});
    if (amount_ != nullptr) {
        const bool many = item.amount > 1;
        amount_->value = many ? NumberFormatter::Format(item.amount) : std::string();
        amount_->GetGameObject().SetActive(many);
    }
    // Needed after the icon's colour is replaced, since that colour brings its own alpha and would
    // undo the tile's opacity.
    Repaint();
}

void DailyRewardItemView::SetCollectedMark(bool shown) {
    if (mark_ != nullptr) mark_->SetActive(shown);
}

bool DailyRewardItemView::CollectedMarkShown() const { return mark_ != nullptr && mark_->ActiveSelf(); }

void DailyRewardItemView::SetOpacity(float opacity) {
    // NaN and infinities are caught first, as clamp can't be relied on to replace a NaN; they
    // become 1. Finite values are clamped, so 1.7 also becomes 1.
    opacity_ = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f;
    Repaint();
}

void DailyRewardItemView::SetBackgroundDesaturated(bool desaturated) {
    desaturated_ = desaturated;
    Repaint();
}

void DailyRewardItemView::SetIconSaturation(float saturation) {
    iconSaturation_ = std::isfinite(saturation) ? std::clamp(saturation, 0.0f, 1.0f) : 1.0f;
    Repaint();
}

void DailyRewardItemView::SetClaimable(bool on) {
    // The old state is compared so that the bob starts or stops only on a change: passing true
    // twice doesn't stack a second endless tween on the icon.
    const bool was = claimable_;
    claimable_ = on;
    if (burst_ != nullptr) burst_->SetActive(on);
    if (badge_ != nullptr) badge_->SetActive(on);
    // Disabled rather than not interactable: a collected tile keeps its colours instead of the
    // washed-out grey of a locked button.
    if (button_ != nullptr) button_->SetEnabled(on);
    if (on && !was) StartClaimAnimation();
    if (!on && was) StopClaimAnimation();
}

void DailyRewardItemView::SetBackgroundGreen(bool green) {
    green_ = green;
    Repaint();
}

void DailyRewardItemView::SetDayLabel(int day) {
    if (dayLabel_ != nullptr) dayLabel_->value = "Day " + std::to_string(day);
}

int DailyRewardItemView::Index() const { return index_; }

// Writes the whole look from the stored fields. It can run at any time, even in Build before data
// arrives, and running it twice changes nothing. Any alpha set on these parts from elsewhere lasts
// only until the next call.
void DailyRewardItemView::Repaint() {
    if (background_ != nullptr) {
        const Color base = green_ ? UiStyle::DailyRewardGreen : UiStyle::DailyRewardGrey;
        background_->color = base.WithAlpha(opacity_);
    }
    if (backgroundLook_ != nullptr) backgroundLook_->SetFloat("_Saturation", desaturated_ ? 0.0f : 1.0f);
    if (iconLook_ != nullptr) iconLook_->SetFloat("_Saturation", iconSaturation_);
    SetAlpha(icon_, opacity_);
    SetAlpha(amount_, opacity_);
    SetAlpha(dayLabel_, opacity_);
    if (burst_ != nullptr) SetAlpha(burst_->GetComponent<Image>(), kBurstAlpha * opacity_);
    if (badge_ != nullptr) SetAlpha(badge_->GetComponent<Image>(), opacity_);
    if (mark_ != nullptr) SetAlpha(mark_->GetComponent<Image>(), 1.0f);  // the mark reads at any opacity
}

void DailyRewardItemView::StartClaimAnimation() {
    if (iconObject_ == nullptr) return;
    const float up = iconScale_ * kBobScale;
    // Loops without end, so every start needs the matching StopClaimAnimation, which
    // SetClaimable(false) makes.
    Tweens::Get()
        .Scale(*iconObject_, {up, up, 1.0f}, kBobSeconds)
        .SetEase(EaseType::InOutSine)
        .SetLoops(-1, true)
        .SetRealtime();
}

void DailyRewardItemView::StopClaimAnimation() {
    if (iconObject_ == nullptr) return;
    // Killed before the scale is reset; a tween still running would write over the resting size.
    Tweens::Get().KillTarget(*iconObject_);
    iconObject_->GetTransform().SetLocalScale({iconScale_, iconScale_, 1.0f});
}

}  // namespace ok
