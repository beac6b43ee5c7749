/*
 * Builds the battle screen's heads-up display and keeps it in step with the game. Build creates
 * the nodes under the UI root and stores raw pointers to those that change later; Update then
 * reads the battle, the coins, the tutorial and the card and challenge badges, and writes texts,
 * colours and visibility into them. Build must have run before the first Update, which uses the
 * pointers unchecked. Taps go the other way: the click handlers send an action to the battle,
 * which they hold by reference, so it must outlive the buttons. Visibility is compared before it
 * is set, so SetActive runs just on a change.
 */
#include "battle/BattleHud.h"

#include "battle/actions/Actions.h"
#include "ui/actions/PanelByName.h"

#include <cmath>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleShop.h"
#include "battle/WorldLayout.h"
#include "battle/WorldSelect.h"
#include "cards/CardProps.h"
#include "economy/CoinsManager.h"
#include "economy/SoftCurrencyIcon.h"
#include "core/NumberFormatter.h"
#include "ui/ItemProps.h"
#include "battle/tutorial/TutorialManager.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "meta/WorldSetup.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "ui/CancelClickCatcher.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/challenges/ChallengesPanel.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "towers/TowersController.h"

namespace ok {
namespace {

constexpr Color kInk{0.36f, 0.2f, 0.09f, 1.0f};
constexpr Color kCream{1.0f, 0.96f, 0.88f, 0.94f};
// The rainbow cookies' place in the resource bar, from its middle (the keys take it on the map).
constexpr float kHardIconX = 80.0f;
// Shared by the rainbow cookies' number and the keys' number, so the text keeps its place when one
// replaces the other.
constexpr float kHardTextX = 245.0f;

// Both anchors are the same point, so the node has a fixed size instead of stretching with its
// parent, and position is an offset from that point: {0.5, 1.0} with {0, -60} lies 60 below the
// middle of the parent's top edge.
GameObject& Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.position = position;
    rect.size = size;
    return node;
}

// Images ignore taps by default, so badges, glows and panels don't catch one meant for something
// else. A caller whose image is the tappable face turns raycastTarget back on.
Image& AddImage(GameObject& node, const char* sprite, Color color) {
    auto& image = node.AddComponent<Image>();
    image.spriteId = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The text starts without a value: fixed labels set it at the call, while changing ones keep the
// returned reference and are filled later.
Text& AddText(GameObject& node, float size, Color color, TextAlign align = TextAlign::Center) {
    auto& text = node.AddComponent<Text>();
    text.size = size;
    text.color = color;
    text.align = align;
    return text;
}

// A button of the bottom corners, at its canvas rectangle.
GameObject& CornerNode(GameObject& uiRoot, const char* name, const Rect& place) {
    // With the anchor at the parent's lower left corner, the rectangle's centre can serve as the
    // position without conversion.
    return Node(uiRoot, name, {0.0f, 0.0f}, place.Center(), {place.width, place.height});
}

// Makes the look of a bar button and returns pointers to its parts, but adds no Button component;
// the caller adds that with its click handler. Child names grow from the given name, so "Shop"
// yields ShopButton, ShopStarburst and ShopBadge.
HudBarButton MakeBarButton(GameObject& bar, const std::string& name, const char* label, Vec2 anchor, Vec2 position, Vec2 size) {
    HudBarButton b;
    GameObject& button = Node(bar, (name + "Button").c_str(), anchor, position, size);
    b.button = &button;
    // The glow reaches past the face by 20 at either side and 12 above and below: a 150 by 80
    // button gets one of 190 by 104.
    b.starburst = &Node(button, (name + "Starburst").c_str(), {0.5f, 0.5f}, {0, 0}, {size.x + 40, size.y + 24});
    AddImage(*b.starburst, "ui/Circle", Color{1.0f, 0.88f, 0.45f, 0.55f});
    b.face = &AddImage(Node(button, (name + "ButtonFace").c_str(), {0.5f, 0.5f}, {0, 0}, size), "ui/Button", Color::White());
    // The button node has no image of its own, so this face is the part that a tap can hit.
    b.face->raycastTarget = true;
    AddText(Node(button, (name + "ButtonText").c_str(), {0.5f, 0.5f}, {0, 0}, size), 36, kInk).value = label;
    b.badge = &Node(button, (name + "Badge").c_str(), {1.0f, 1.0f}, {-6, -6}, {36, 36});
    AddImage(*b.badge, "ui/Circle", Color{0.9f, 0.2f, 0.2f, 1.0f});
    AddText(*b.badge, 28, Color::White()).value = "!";
    return b;
}

}  // namespace

// Meant to run once, since a second call would add another set of nodes. The order matters inside:
// the world's layout is read first, because it decides rewardSide_ for BuildNextReward and the
// corner rectangles for the buttons after it.
void BattleHud::Build(GameObject& uiRoot, Battle& battle) {
    auto& rootRect = uiRoot.AddComponent<RectTransform>();
    rootRect.Stretch();

    // The resource bar across the top.
    GameObject& bar = Node(uiRoot, "ResourceBar", {0.5f, 1.0f}, {0, -60}, {1040, 100});
    AddImage(bar, "ui/Panel", kCream);
    GameObject& cookie = Node(bar, "SoftIcon", {0.0f, 0.5f}, {70, 0}, {76, 76});
    softIconObject_ = &cookie;
    softIcon_ = &AddImage(cookie, "", Color::White());
    softIcon_->spriteId = std::string(SoftCurrencyIcon(WorldSetup::WorldIndex()));
    // Remembers which world's icon is on show, so UpdateResourceBar leaves the sprite alone until
    // that world changes.
    shownSoftIconWorld_ = WorldSetup::WorldIndex();
    GameObject& soft = Node(bar, "SoftText", {0.0f, 0.5f}, {255, 0}, {250, 80});
    softTextObject_ = &soft;
    softText_ = &AddText(soft, 54, kInk, TextAlign::Left);
    GameObject& rainbow = Node(bar, "HardIcon", {0.5f, 0.5f}, {kHardIconX, 0}, {76, 76});
    AddImage(rainbow, "ui/RainbowCookie", Color::White());
    hardIcon_ = &rainbow;
    GameObject& hard = Node(bar, "HardText", {0.5f, 0.5f}, {kHardTextX, 0}, {210, 80});
    hardText_ = &AddText(hard, 54, kInk, TextAlign::Left);
    // The keys take the rainbow cookies' place while the world map is open.
    keyIcon_ = &Node(bar, "KeyIcon", {0.5f, 0.5f}, {kHardIconX, 0}, {76, 76});
    AddImage(*keyIcon_, "ui/WorldKey", Color{1.0f, 0.82f, 0.3f, 1.0f});
    keyIcon_->SetActive(false);
    GameObject& keys = Node(bar, "KeyText", {0.5f, 0.5f}, {kHardTextX, 0}, {210, 80});
    keyText_ = &AddText(keys, 54, kInk, TextAlign::Left);
    // The two key nodes start hidden and the two rainbow cookie nodes visible. UpdateResourceBar
    // judges the four by the key icon's state alone, so they have to start out in agreement.
    keys.SetActive(false);
    // The goals and the shop ride in the bar: the field's bottom corners are the paths' own in
    // some worlds, and the shop sits beside the rainbow cookies it sells.
    BuildAchievementsButton(bar, battle);
    BuildShopButton(bar, battle);

    // The wave progress bar under it, between the portal and the next reward's icon (with its
    // starburst); the icon stands on the side away from the portal so neither hides the other.
    const auto layout = WorldLayout::Load(WorldSetup::WorldIndex());
    // A portal right of the middle sends the reward icon left (-1); a portal at zero or to the
    // left, or a world without a layout, leaves it on the right (1).
    rewardSide_ = layout && layout->portal.x > 0.0f ? -1.0f : 1.0f;
    GameObject& wave = Node(uiRoot, "WaveProgress", {0.5f, 1.0f}, {0, -180}, {580, 70});
    AddImage(wave, "ui/Bar", Color{0.45f, 0.3f, 0.2f, 0.85f});
    // The fill keeps this size, 10 short of the frame at either end; progress is shown through
    // fillAmount in Update, not by resizing the node.
    GameObject& fill = Node(wave, "Fill", {0.5f, 0.5f}, {0, 0}, {560, 52});
    waveFill_ = &AddImage(fill, "ui/Fill", Color{1.0f, 0.72f, 0.25f, 1.0f});
    GameObject& label = Node(wave, "WaveText", {0.5f, 0.5f}, {0, 0}, {540, 60});
    waveText_ = &AddText(label, 40, Color::White());

    // The banner for checkpoints and bosses, in the middle of the screen.
    banner_ = &Node(uiRoot, "WaveBanner", {0.5f, 0.62f}, {0, 0}, {860, 220});
    AddImage(*banner_, "ui/Panel", kCream);
    GameObject& flag = Node(*banner_, "FlagIcon", {0.5f, 0.5f}, {-300, 0}, {110, 110});
    AddImage(flag, "ui/Circle", Color{0.93f, 0.35f, 0.25f, 1.0f});
    AddText(Node(*banner_, "Label", {0.5f, 0.5f}, {-40, 40}, {520, 90}), 78, kInk);
    AddText(Node(*banner_, "LabelNumber", {0.5f, 0.5f}, {-40, -50}, {520, 70}), 52, kInk);
    // The label texts are still empty here. The battle receives the banner's root node, and Update
    // in this class doesn't touch it.
    battle.AttachWaveBannerView(banner_);
    // The short banners that answer a tap which did nothing: a closed spot, the shield.
    auto shortBanner = [&uiRoot](const char* name) -> GameObject& {
        GameObject& view = Node(uiRoot, name, {0.5f, 0.55f}, {0, 0}, {960, 140});
        AddImage(view, "ui/Panel", kCream);
        AddText(Node(view, "Label", {0.5f, 0.5f}, {0, 0}, {900, 100}), 50, kInk);
        return view;
    };
    // The order of the arguments counts: first the view for a closed spot, then the one for the
    // shield.
    battle.AttachBannerViews(&shortBanner("ReachWaveToUnlockBanner"), &shortBanner("ProtectTheRecipeBanner"));
    BuildNextReward(uiRoot, battle);

    // The main buttons in the bottom corners, wherever this world's path and spots leave room.
    if (layout) corners_ = HudButtonLayout::For(*layout, Camera::Main(), FieldSizes::FromTemplates());
    // If the world has no layout, corners_ keeps the value it had before Build, and the corner
    // buttons are placed from that.
    const HudButtonLayout& corners = corners_;
    GameObject& ff = CornerNode(uiRoot, "FastForwardButton", corners.Of(HudButton::FastForward));
    AddImage(ff, "ui/Button", Color{0.2f, 0.6f, 0.9f, 1.0f}).raycastTarget = true;
    fastForwardButton_ = &ff;
    fastForwardText_ = &AddText(ff, 44, Color::White());
    fastForwardClick_ = &ff.AddComponent<Button>();
    // Usable only in frames whose taps reach the battlefield; none has passed yet.
    fastForwardClick_->interactable = false;
    fastForwardClick_->OnClick.Add([&battle] {
        // The panel's index is looked up by name at the tap, not while building. A name that isn't
        // found is sent as -1, so renaming a panel means changing the string here too.
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("FastForwardPopup").value_or(-1)});
    });
    GameObject& settings = CornerNode(uiRoot, "SettingsButton", corners.Of(HudButton::Settings));
    AddImage(settings, "ui/Button", Color{0.55f, 0.45f, 0.38f, 1.0f}).raycastTarget = true;
    settingsButton_ = &settings;
    AddText(settings, 40, Color::White()).value = "Settings";
    settings.AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("SettingsPanel").value_or(-1)});
    });
    BuildCardsButton(uiRoot, battle, corners.Of(HudButton::Cards));
    // The world map, with a badge and a glow while something waits there.
    GameObject& map = CornerNode(uiRoot, "WorldMapButton", corners.Of(HudButton::WorldMap));
    worldMapButton_ = &map;
    worldMapStarburst_ = &Node(map, "WorldMapStarburst", {0.5f, 0.5f}, {0, 0}, {250, 160});
    AddImage(*worldMapStarburst_, "ui/Circle", Color{1.0f, 0.88f, 0.45f, 0.55f});
    // Here the image sits on the button node itself, unlike the cards button with its separate
    // face, and UpdateWorldMapButton tints it.
    worldMapImage_ = &AddImage(map, "ui/Button", Color::White());
    worldMapImage_->raycastTarget = true;
    GameObject& mapLabel = Node(map, "WorldMapText", {0.5f, 0.5f}, {0, 0}, {190, 100});
    AddText(mapLabel, 40, kInk).value = "Worlds";
    GameObject& badge = Node(map, "WorldMapBadge", {1.0f, 1.0f}, {-10, -10}, {40, 40});
    AddImage(badge, "ui/Circle", Color{0.9f, 0.2f, 0.2f, 1.0f});
    AddText(badge, 30, Color::White()).value = "!";
    worldMapBadge_ = &badge;
    map.AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("WorldSelect").value_or(-1)});
    });
}

// KeysShown decides between two layouts of the same bar: soft cookies with rainbow cookies during
// battle, or the bar's own soft text and icon with the keys while the map is open.
void BattleHud::UpdateResourceBar(const Battle& battle) {
    const ResourceBar& bar = battle.GetResourceBar();
    const bool map = bar.KeysShown();
    const CoinsManager& coins = CoinsManager::Get();
    // The counters keep their numbers' text, made when the numbers roll.
    softText_->value = map ? bar.SoftText() : coins.SoftText();
    hardText_->value = coins.HardText();
    const int iconWorld = map ? bar.SoftIconWorld() : WorldSetup::WorldIndex();
    // The sprite's string is rebuilt just when the world differs from the one last shown, not on
    // each update.
    if (iconWorld != shownSoftIconWorld_) {
        shownSoftIconWorld_ = iconWorld;
        softIcon_->spriteId = std::string(SoftCurrencyIcon(iconWorld));
    }
    // Outside the map the soft cookies are always visible; on the map SoftShown may hide them.
    const bool soft = !map || bar.SoftShown();
    if (softIconObject_->ActiveSelf() != soft) softIconObject_->SetActive(soft);
    if (softTextObject_->ActiveSelf() != soft) softTextObject_->SetActive(soft);
    // The key icon's state stands for four nodes, which switch together. Changing one of them
    // elsewhere would go unnoticed here until the map next opens or closes.
    if (keyIcon_->ActiveSelf() != map) {
        keyIcon_->SetActive(map);
        keyText_->GetGameObject().SetActive(map);
        hardIcon_->SetActive(!map);
        hardText_->GetGameObject().SetActive(!map);
    }
    if (map) keyText_->value = bar.KeyText();
}

void BattleHud::UpdateWorldMapButton(const Battle& battle, bool menus) {
    if (worldMapButton_->ActiveSelf() != menus) worldMapButton_->SetActive(menus);
    const bool badge = battle.WorldMapBadge();
    // The map panel may not exist yet. As the badge is passed on again at the next update, a panel
    // that appears later still receives it.
    if (WorldSelect* map = battle.GetWorldSelect()) map->SetPrestigeBadge(badge);
    constexpr Color kBadgeTint{1.0f, 0.8f, 0.286f, 1.0f};
    worldMapImage_->color = badge ? kBadgeTint : Color::White();
    if (worldMapBadge_->ActiveSelf() != badge) worldMapBadge_->SetActive(badge);
    // The glow also needs the button to be visible, so nothing is turned while the menus are
    // hidden.
    const bool glow = badge && menus;
    if (worldMapStarburst_->ActiveSelf() != glow) worldMapStarburst_->SetActive(glow);
    // The glow turns 40 degrees a second, a full circle in 9 seconds: at 10 seconds 400 wraps to
    // 40. Unscaled time keeps that speed whatever the time scale.
    if (glow) worldMapStarburst_->GetTransform().SetLocalRotation(std::fmod(static_cast<float>(Time::UnscaledTime()) * 40.0f, 360.0f));
}

void BattleHud::BuildCardsButton(GameObject& uiRoot, Battle& battle, const Rect& place) {
    GameObject& cards = CornerNode(uiRoot, "CardsButton", place);
    GameObject& starburst = Node(cards, "CardsStarburst", {0.5f, 0.5f}, {0, 0}, {240, 150});
    AddImage(starburst, "ui/Circle", Color{1.0f, 0.88f, 0.45f, 0.55f});
    cardsStarburst_ = &starburst;
    GameObject& face = Node(cards, "CardsButtonFace", {0.5f, 0.5f}, {0, 0}, {190, 100});
    cardsButtonImage_ = &AddImage(face, "ui/Button", Color::White());
    cardsButtonImage_->raycastTarget = true;
    AddText(Node(cards, "CardsButtonText", {0.5f, 0.5f}, {0, 0}, {190, 100}), 40, kInk).value = "Cards";
    GameObject& badge = Node(cards, "CardsBadge", {1.0f, 1.0f}, {-10, -10}, {40, 40});
    AddImage(badge, "ui/Circle", Color{0.9f, 0.2f, 0.2f, 1.0f});
    AddText(badge, 30, Color::White()).value = "!";
    cardsBadge_ = &badge;
    cards.AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("CardsPanel").value_or(-1)});
    });
    cardsButton_ = &cards;
}

// The tint, badge and glow follow the upgrade state even while the button is hidden, so they are
// already right when the menus return.
void BattleHud::UpdateCardsButton(bool menus) {
    if (cardsButton_->ActiveSelf() != menus) cardsButton_->SetActive(menus);
    const bool ready = CardProps::GetCardUpgradeReady();
    cardsButtonImage_->color = ready ? Color{1.0f, 0.8f, 0.286f, 1.0f} : Color::White();
    if (cardsBadge_->ActiveSelf() != ready) cardsBadge_->SetActive(ready);
    if (cardsStarburst_->ActiveSelf() != ready) cardsStarburst_->SetActive(ready);
}

void BattleHud::BuildAchievementsButton(GameObject& bar, Battle& battle) {
    // In the bar's middle, between the cookies and the rainbow cookies.
    const HudBarButton b = MakeBarButton(bar, "Achievements", "Goals", {0.5f, 0.5f}, {-55, 0}, {150, 80});
    // The struct holds pointers, so this copy refers to the same nodes as the local one, and Show
    // on the member changes what was just built.
    achievements_ = b;
    b.badge->SetActive(false);
    b.starburst->SetActive(false);
    b.button->AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("ChallengesPanel").value_or(-1)});
    });
}

void BattleHud::BuildShopButton(GameObject& bar, Battle& battle) {
    // At the bar's right end, beside the rainbow cookies.
    const HudBarButton b = MakeBarButton(bar, "Shop", "Shop", {1.0f, 0.5f}, {-80, 0}, {140, 80});
    shop_ = b;
    b.button->AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("ShopPanel").value_or(-1)});
    });
}

// Const because it changes the nodes pointed to, not the pointers. The two flags are separate:
// menus hides the whole button, while waiting sets the tint and badge, and the turning glow needs
// both.
void HudBarButton::Show(bool menus, bool waiting) const {
    if (button->ActiveSelf() != menus) button->SetActive(menus);
    face->color = waiting ? Color{1.0f, 0.8f, 0.286f, 1.0f} : Color::White();
    if (badge->ActiveSelf() != waiting) badge->SetActive(waiting);
    const bool glow = waiting && menus;
    if (starburst->ActiveSelf() != glow) starburst->SetActive(glow);
    if (glow) starburst->GetTransform().SetLocalRotation(std::fmod(static_cast<float>(Time::UnscaledTime()) * 40.0f, 360.0f));
}

void BattleHud::Update(const Battle& battle) {
    UpdateResourceBar(battle);
    waveText_->value = battle.GetWaveProgress().WaveText();
    // Progress above the goal is cut to a full bar, so 1.2 is drawn as 1.0.
    waveFill_->fillAmount = std::min(1.0f, battle.GetWaveProgress().Displayed());
    fastForwardText_->value = battle.FastForwardMode() ? ">> ON" : ">> OFF";
    const TutorialManager* tutorial = battle.GetTutorial();
    // Without a tutorial the menus are shown; with one, it decides when they appear.
    const bool menus = tutorial == nullptr || tutorial->ShowsMenus();
    if (fastForwardButton_->ActiveSelf() != menus) fastForwardButton_->SetActive(menus);
    // Recomputed at each update, so the button stops answering as soon as taps no longer reach the
    // battlefield, even though it stays visible.
    fastForwardClick_->interactable = menus && battle.TapsHandled();
    if (settingsButton_->ActiveSelf() != menus) settingsButton_->SetActive(menus);
    UpdateCardsButton(menus);
    achievements_.Show(menus, ChallengesPanel::UpdateBadge());
    shop_.Show(menus, battle.GetShop().Offers().BadgeShown());
    UpdateWorldMapButton(battle, menus);
    UpdateNextReward(battle);
}

// Needs rewardSide_ from Build: 380 times -1 or 1 puts the icon beyond one end of the wave bar,
// whose half width is 290.
void BattleHud::BuildNextReward(GameObject& uiRoot, Battle& battle) {
    GameObject& button = Node(uiRoot, "NextRewardButton", {0.5f, 1.0f}, {380 * rewardSide_, -180}, {120, 120});
    nextRewardButton_ = &button;
    GameObject& starburst = Node(button, "NextRewardStarburst", {0.5f, 0.5f}, {0, 0}, {170, 170});
    AddImage(starburst, "ui/Circle", Color{1.0f, 0.88f, 0.45f, 0.55f});
    nextRewardStarburst_ = &starburst;
    GameObject& background = Node(button, "NextRewardBackground", {0.5f, 0.5f}, {0, 0}, {120, 120});
    nextRewardBackground_ = &AddImage(background, "ui/Circle", kCream);
    // Three nested nodes share the work: the button takes the punch after a claim, this node the
    // steady pulse, and the image inside it the reward's own size. On a single node these would
    // overwrite one another.
    nextRewardPulse_ = &Node(button, "NextRewardPulse", {0.5f, 0.5f}, {0, 0}, {100, 100});
    nextRewardImage_ = &AddImage(Node(*nextRewardPulse_, "NextRewardImage", {0.5f, 0.5f}, {0, 0}, {100, 100}), "ui/Chest",
                                 Color::White());
    GameObject& count = Node(button, "RewardCountText", {0.5f, 0.0f}, {0, 4}, {140, 46});
    rewardCountText_ = &AddText(count, 38, kInk);
    GameObject& badge = Node(button, "NextRewardBadge", {1.0f, 1.0f}, {-12, -12}, {40, 40});
    AddImage(badge, "ui/Circle", Color{0.9f, 0.2f, 0.2f, 1.0f});
    AddText(badge, 30, Color::White()).value = "!";
    nextRewardBadge_ = &badge;

    nextRewardClick_ = &button.AddComponent<Button>();
    GameObject* target = &button;
    nextRewardClick_->OnClick.Add([&battle, target, this] {
        // A refused claim ends here, so the button gives no sign of success. The handler also
        // holds this object, which must outlive the button.
        if (!battle.GetActions().Do(ActionKind::ClaimWaveReward)) return;
        // The punch grows with the icon's scale: 1.2 gives 0.6.
        const float punch = shownRewardScale_ * 0.5f;
        // A second tap may land during the last punch. Ending that tween and restoring the scale
        // to 1 makes the new one start from the normal size, so leftovers don't add up.
        Tweens::Get().KillTarget(*target);
        target->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::Get().PunchScale(*target, {punch, punch, 0.0f}, 0.125f);
    });
    // Hidden until UpdateNextReward finds a reward to show.
    button.SetActive(false);
}

// First settles visibility and leaves early when hidden, then refreshes the icon if the reward
// changed, then applies the lit or grey look, which can change while the reward stays the same.
void BattleHud::UpdateNextReward(const Battle& battle) {
    const WaveProgress& progress = battle.GetWaveProgress();
    const TutorialManager* tutorial = battle.GetTutorial();
    const bool allowed = tutorial == nullptr || tutorial->ShowsNextRewardButton();
    const bool shown = allowed && progress.NextRewardShown();
    if (nextRewardButton_->ActiveSelf() != shown) nextRewardButton_->SetActive(shown);
    if (!shown) return;

    // Dereferenced unchecked, so this must stay below the early return: it relies on a current
    // reward existing whenever NextRewardShown is true.
    const RewardItem& reward = *progress.CurrentReward();
    // Wave, type and amount together identify the reward on show; the sprite, size and count text
    // are redone when one of them differs.
    if (reward.WaveIndex() != shownRewardWave_ || static_cast<int>(reward.GetItemType()) != shownRewardType_ ||
        reward.Amount() != shownRewardAmount_) {
        shownRewardWave_ = reward.WaveIndex();
        shownRewardType_ = static_cast<int>(reward.GetItemType());
        shownRewardAmount_ = reward.Amount();
        const ItemIcon icon = ItemProps::GetIcon(reward.GetItemType(), reward.SubType(), WorldSetup::WorldIndex());
        shownRewardScale_ = icon.scale;
        nextRewardImage_->spriteId = std::string(icon.spriteId);
        nextRewardImage_->color = icon.color;
        // The icon's scale goes into the rectangle's size, 1.2 giving 120 by 120, which leaves the
        // transform's scale free for the pulse.
        nextRewardImage_->GetGameObject().GetComponent<RectTransform>()->size = {icon.scale * 100.0f, icon.scale * 100.0f};
        // Other kinds of reward get an empty text, which also clears the number left by an earlier
        // one.
        rewardCountText_->value =
            reward.GetItemType() == ItemType::HardCurrency ? NumberFormatter::Format(reward.Amount()) : std::string();
    }

    const bool lit = progress.NextRewardClaimable();
    // A reward that can't be claimed yet stays visible but grey, and its button doesn't respond.
    nextRewardClick_->interactable = lit;
    if (nextRewardBadge_->ActiveSelf() != lit) nextRewardBadge_->SetActive(lit);
    if (nextRewardStarburst_->ActiveSelf() != lit) nextRewardStarburst_->SetActive(lit);
    const ItemIcon icon = ItemProps::GetIcon(reward.GetItemType(), reward.SubType(), WorldSetup::WorldIndex());
    constexpr Color kGrey{0.55f, 0.55f, 0.55f, 0.8f};
    // Grey dims the icon's own colour instead of replacing it: a red of 1.0 becomes 0.55. Alpha is
    // set to 0.8 outright, whatever the icon's was.
    nextRewardImage_->color = lit ? icon.color : Color{icon.color.r * kGrey.r, icon.color.g * kGrey.g, icon.color.b * kGrey.b, kGrey.a};
    nextRewardBackground_->color = lit ? kCream : Color{0.7f, 0.7f, 0.7f, 0.7f};
    rewardCountText_->color = lit ? kInk : Color{0.45f, 0.45f, 0.45f, 1.0f};
    // A gentle pulse and a slow turn of the starburst while it waits to be tapped.
    const float t = static_cast<float>(Time::UnscaledTime());
    // The size swings between 0.92 and 1.08, about once a second. When not lit the scale is
    // exactly 1, and it is written either way, so a pulse cut short doesn't leave the icon at an
    // odd size.
    const float pulse = lit ? 1.0f + 0.08f * std::sin(t * 6.0f) : 1.0f;
    nextRewardPulse_->GetTransform().SetLocalScale({pulse, pulse, 1.0f});
    if (lit) nextRewardStarburst_->GetTransform().SetLocalRotation(std::fmod(t * 40.0f, 360.0f));
}

}  // namespace ok
