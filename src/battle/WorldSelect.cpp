/*
 * Drives the map of worlds inside a popup: it builds the widgets once and then refills them for
 * whichever page is shown. Arrows and swipes meet in UIEvent_WorldSelectedChanged, which calls
 * UpdateWorld for a world or ShowEndPage for the page after the last world. page_ is the page on
 * screen and selectedWorld_ the last world drawn, so the two differ on the end page. Travel,
 * unlock and prestige go out as battle actions on selectedWorld_. Init must come first, since the
 * other methods write through the pointers it and Build set.
 */
#include "battle/WorldSelect.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "battle/Battle.h"
#include "battle/PrestigeConfirmation.h"
#include "battle/actions/Actions.h"
#include "core/NumberFormatter.h"
#include "economy/Resources.h"
#include "economy/SoftCurrencyIcon.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldProps.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "ui/ItemProps.h"
#include "ui/PanelWidgets.h"
#include "ui/Popup.h"
#include "ui/actions/PanelByName.h"
#include "waves/Waves.h"

namespace ok {
namespace {


// Indexed by world, as the tint of the preview picture.
constexpr std::array<Color, kWorldCount> kWorldColors{{
    {0.96f, 0.71f, 0.42f, 1.0f},
    {0.55f, 0.78f, 0.93f, 1.0f},
    {0.47f, 0.74f, 0.38f, 1.0f},
}};
constexpr Color kGrey{0.4f, 0.4f, 0.4f, 0.55f};
constexpr Color kTravelColor{0.2f, 0.6f, 0.9f, 1.0f};
constexpr Color kPrestigeColor{0.62f, 0.36f, 0.78f, 1.0f};
constexpr Color kLockedColor{0.6f, 0.57f, 0.55f, 1.0f};
constexpr Color kUnlockColor{0.95f, 0.62f, 0.2f, 1.0f};
constexpr float kRibbonY = -120.0f;
constexpr float kRibbonStep = 160.0f;

// The colour is multiplied but the alpha is replaced: a red of 0.96 becomes 0.384, and the result
// is 0.55 opaque whatever it was before.
Color Greyed(Color c) { return {c.r * kGrey.r, c.g * kGrey.g, c.b * kGrey.b, kGrey.a}; }

// Negative values become 0 first, because the cast to unsigned would turn them into huge numbers.
std::string Formatted(int value) { return NumberFormatter::Format(static_cast<uint64_t>(std::max(0, value))); }

}  // namespace

// Works out how a ribbon looks from plain numbers, without touching any widget. With waveUnlock 10
// the needed index is 9, so a highest index of 3 fills a third and reads "33%". Whether the ribbon
// counts as won comes from reached, not from the fraction.
WorldSelect::RibbonView WorldSelect::Ribbon(int highestWaveIndex, int waveUnlock, bool reached) {
    RibbonView view;
    view.shown = true;
    view.full = reached;
    // A ribbon at wave 1 or below is there from the start (and must not divide by zero).
    const int needed = waveUnlock - 1;
    const float fraction = needed <= 0 ? 1.0f
                                       : std::clamp(static_cast<float>(highestWaveIndex) / static_cast<float>(needed), 0.0f, 1.0f);
    view.fill = fraction;
    const int percent = static_cast<int>(std::nearbyint(fraction * 100.0f));  // halves to even
    // The text is left out at both ends: nothing at 0, and at 100 the burst takes its place.
    if (percent >= 1 && percent <= 99) view.percent = std::to_string(percent) + "%";
    view.burst = percent >= 100;
    return view;
}

// Keeps the addresses of its arguments, and the handlers capture this object, so all of them must
// stay in place for as long as the popup can fire. The confirmation may be null.
void WorldSelect::Init(Battle& battle, WorldManager& worlds, Popup& popup, PrestigeConfirmation* confirmation) {
    battle_ = &battle;
    worlds_ = &worlds;
    popup_ = &popup;
    confirmation_ = confirmation;
    selectedWorld_ = WorldSetup::WorldIndex();
    page_ = selectedWorld_;
    // Has to run before the first UpdateWorld, which writes to the widgets without null checks.
    Build(popup.GetGameObject());
    popup.OnShow.Add([this] { OnShown(); });
    popup.OnHide.Add([this] { OnHidden(); });
    worlds.OnWorldUnlocked.Add([this](WorldType) {
        // The end page shows nothing that depends on an unlock, and its index lies outside the
        // world tables, so it is skipped.
        if (IsOpen() && page_ < kWorldCount) UpdateWorld(page_);
        RefreshKeys();
    });
    battle.AttachWorldSelect(this);
    UpdateWorld(selectedWorld_);
}

void WorldSelect::Build(GameObject& panel) {
    ClearBody(panel);
    name_ = &Label(panel, "WorldName", {0, 380}, {700, 80}, 56);
    preview_ = &StaticImage(panel, "WorldPreview", {0, 200}, {640, 240}, "ui/Rect", Color::White());
    // A glimpse of the world: its path from the portal to the recipe, and its cookie.
    GameObject& glimpse = preview_->GetGameObject();
    StaticImage(glimpse, "Path", {0, -20}, {520, 44}, "ui/Bar", {0.55f, 0.38f, 0.24f, 0.9f});
    StaticImage(glimpse, "Portal", {-230, 10}, {150, 150}, "world/Portal", Color::White());
    StaticImage(glimpse, "Recipe", {230, 0}, {140, 140}, "world/Recipe", Color::White());
    worldCoin_ = &StaticImage(glimpse, "WorldCoin", {0, 60}, {90, 90}, SoftCurrencyIcon(0), Color::White());
    lock_ = &StaticImage(glimpse, "Lock", {0, 0}, {150, 150}, "ui/Lock", Color::White()).GetGameObject();
    waveText_ = &Label(panel, "WaveText", {-170, 30}, {360, 70}, 46);
    cupcakes_ = &Node(panel, "Cupcakes", {170, 30}, {300, 80});
    StaticImage(*cupcakes_, "CupcakeIcon", {-90, 0}, {70, 70}, "ui/Cupcake", Color::White());
    cupcakeText_ = &Label(*cupcakes_, "CupcakeText", {40, 0}, {180, 70}, 46);

    GameObject& row = Node(panel, "Ribbons", {0, kRibbonY}, {820, 150});
    for (int i = 0; i < RibbonSlots; ++i) {
        // Slot 2 sits in the middle: slot 0 lands at -320, slot 4 at 320.
        const Vec2 at{(static_cast<float>(i) - 2.0f) * kRibbonStep, 0.0f};
        RibbonSlot& slot = ribbons_[static_cast<std::size_t>(i)];
        GameObject& root = Node(row, "Ribbon" + std::to_string(i + 1), at, {130, 130});
        slot.root = &root;
        slot.burst = &StaticImage(root, "Burst", {0, 0}, {160, 160}, "ui/Circle", {1.0f, 0.88f, 0.45f, 0.6f}).GetGameObject();
        slot.image = &root.AddComponent<Image>();
        slot.image->spriteId = "ui/Ribbon";
        slot.progress = &StaticImage(root, "ProgressRibbon", {0, 0}, {130, 130}, "ui/Ribbon", Color::White());
        slot.percent = &Label(root, "Percent", {0, -82}, {130, 40}, 32);
        // Handlers count slots from 1, like the object names.
        root.AddComponent<Button>().OnClick.Add([this, i] { UIEvent_ShowReachWaveToGetRibbon(i + 1); });
    }
    stats_ = &Label(panel, "WorldStats", {0, -255}, {760, 56}, 36);

    // Travel, prestige, locked prestige and the unlock panel share one place on the panel.
    // UpdateWorld shows exactly one of them, so a new button here needs a condition that excludes
    // the others.
    travel_ = &PlainButton(panel, "TravelButton", "TRAVEL", {0, -370}, {560, 130}, kTravelColor, 48);
    travel_->GetComponent<Button>()->OnClick.Add([this] { UIEvent_TravelButton(); });
    prestige_ = &PlainButton(panel, "PrestigeButton", "", {0, -370}, {560, 130}, kPrestigeColor, 48);
    StaticImage(*prestige_, "CupcakeIcon", {-200, 0}, {80, 80}, "ui/Cupcake", Color::White());
    Label(*prestige_, "Caption", {0, 44}, {300, 40}, 30, TextAlign::Center, {}, Color::White()).value = "PRESTIGE";
    // UpdateWorld writes the cupcake reward of the current wave into this label.
    prestigeLabel_ = CaptionOf(*prestige_);
    prestige_->GetComponent<Button>()->OnClick.Add([this] { UIEvent_PrestigeButton(); });
    badgeView_ = &StaticImage(*prestige_, "PrestigeBadge", {265, 50}, {48, 48}, "ui/Circle", {0.9f, 0.2f, 0.2f, 1.0f}).GetGameObject();
    Label(*badgeView_, "Mark", {0, 0}, {48, 48}, 34, TextAlign::Center, {}, Color::White()).value = "!";
    lockedPrestige_ = &PlainButton(panel, "LockedPrestigeButton", "PRESTIGE", {0, -370}, {560, 130}, kLockedColor, 48);
    StaticImage(*lockedPrestige_, "Lock", {-200, 0}, {70, 70}, "ui/Lock", Color::White());
    lockedPrestige_->GetComponent<Button>()->OnClick.Add([this] { UIEvent_LockedPrestigeButton(); });

    unlockPanel_ = &Node(panel, "UnlockPanel", {0, -370}, {820, 150});
    unlockButton_ = PlainButton(*unlockPanel_, "UnlockButton", "UNLOCK", {0, 0}, {560, 130}, kUnlockColor, 48).GetComponent<Button>();
    keyIcon_ = &StaticImage(unlockButton_->GetGameObject(), "KeyIcon", {-200, 0}, {80, 80}, "ui/WorldKey", Color::White());
    unlockButton_->OnClick.Add([this] { UIEvent_UnlockButton(); });

    endPage_ = &Node(panel, "EndPage", {0, 100}, {800, 400});
    Label(*endPage_, "EndTitle", {0, 60}, {800, 90}, 56).value = "More worlds";
    Label(*endPage_, "EndText", {0, -40}, {800, 80}, 42).value = "are on their way!";
    endPage_->SetActive(false);

    // The arrows may ask for a page beyond either end; the handler clamps it and then does
    // nothing.
    PlainButton(panel, "PreviousPageButton", "<", {-400, 200}, {100, 160}, kTravelColor, 64)
        .GetComponent<Button>()->OnClick.Add([this] { UIEvent_WorldSelectedChanged(page_ - 1); });
    PlainButton(panel, "NextPageButton", ">", {400, 200}, {100, 160}, kTravelColor, 64)
        .GetComponent<Button>()->OnClick.Add([this] { UIEvent_WorldSelectedChanged(page_ + 1); });
    GameObject& dots = Node(panel, "PageDots", {0, -470}, {300, 40});
    for (int i = 0; i < PageCount; ++i) {
        // With a spacing of 50 the dots land at -75, -25, 25 and 75, centred on the row.
        dots_[static_cast<std::size_t>(i)] =
            &StaticImage(dots, "Dot" + std::to_string(i + 1), {(static_cast<float>(i) - 1.5f) * 50.0f, 0}, {26, 26}, "ui/Circle", kGrey);
    }
}

bool WorldSelect::IsOpen() const { return popup_ != nullptr && popup_->IsOpen(); }

// Draws a page at once so the popup does not open on stale content; FrameUpdate then moves to the
// played world. If the popup was closed on the end page, the last world drawn stands in for that
// moment.
void WorldSelect::OnShown() {
    RefreshKeys();
    battle_->GetResourceBar().ShowKeys(true);
    // The page of the world being played, once the map stands (the frame after it opens).
    scrollPending_ = true;
    UpdateWorld(page_ < kWorldCount ? page_ : selectedWorld_);
}

// Browsing changed the shared resource bar to another world's icon or hid the cookies, so both are
// put back for the battle.
void WorldSelect::OnHidden() {
    ResourceBar& bar = battle_->GetResourceBar();
    bar.ShowKeys(false);
    bar.ShowSoft(true);
    bar.SetSoftIcon(WorldSetup::WorldIndex());
    scrollPending_ = false;
}

void WorldSelect::RefreshKeys() {
    battle_->GetResourceBar().SetKeyString("x " + std::to_string(worlds_->GetAvailableKeys()));
}

void WorldSelect::FrameUpdate() {
    if (!IsOpen()) {
        // Forgets a press when the popup closes, so a release after it opens again is not measured
        // against an old position.
        pressOnMap_ = false;
        return;
    }
    if (scrollPending_) {
        scrollPending_ = false;
        // Set directly rather than through the page handler, which would return early on an
        // unchanged page and play the scroll sound.
        page_ = WorldSetup::WorldIndex();
        UpdateWorld(page_);
    }
    const Input& input = Input::Get();
    if (input.PointerDown()) {
        pressOnMap_ = true;
        // The start is stored in canvas units, the same as the release position, so the swipe
        // length does not depend on the screen's resolution.
        pressAt_ = Camera::Main().ScreenToCanvas(input.PressScreenPosition());
    }
    if (input.PointerUp() && pressOnMap_) {
        pressOnMap_ = false;
        const Vec2 d = input.PointerCanvasPosition() - pressAt_;
        // The drag must be long enough and more sideways than vertical. Dragging left (negative x)
        // brings the next page, dragging right the previous one.
        if (std::fabs(d.x) >= SwipeDistance && std::fabs(d.x) > std::fabs(d.y)) UIEvent_WorldSelectedChanged(page_ + (d.x < 0 ? 1 : -1));
    }
}

// The single way in for arrows and swipes. An unchanged page returns before the redraw and the
// sound, so pushing against either end stays silent.
void WorldSelect::UIEvent_WorldSelectedChanged(int page) {
    page = std::clamp(page, 0, PageCount - 1);
    if (page == page_) return;
    page_ = page;
    if (page < kWorldCount) UpdateWorld(page);
    else ShowEndPage();
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot("ScrollSelect", false);
}

// The world being played takes its wave from the running battle, the others from the world
// manager. The result is zero-based, whatever the getter's name says: callers add 1 to show it.
int WorldSelect::WaveIndexOf(int world) const {
    if (world == WorldSetup::WorldIndex() && battle_->GetWaves() != nullptr) return battle_->GetWaves()->GetWaveNumber();
    return worlds_->GetCurrentWaveIndex(world);
}

// Refills the whole page for one world. The index must be below kWorldCount, as it goes straight
// into the name and colour tables; callers check the end page first.
void WorldSelect::UpdateWorld(int world) {
    const bool unlocked = worlds_->IsWorldUnlocked(world);
    const bool current = world == WorldSetup::WorldIndex();
    selectedWorld_ = world;
    SetShown(endPage_, false);
    // Brings back what ShowEndPage hid; the name is in the list although that page merely clears
    // its text.
    for (GameObject* o : {&name_->GetGameObject(), &preview_->GetGameObject(), &waveText_->GetGameObject(), cupcakes_,
                          &stats_->GetGameObject()}) {
        SetShown(o, true);
    }
    name_->value = std::to_string(world + 1) + ". " + WorldManager::WorldNames[static_cast<std::size_t>(world)];
    worldCoin_->spriteId = std::string(SoftCurrencyIcon(world));
    preview_->color = unlocked ? kWorldColors[static_cast<std::size_t>(world)] : Greyed(kWorldColors[static_cast<std::size_t>(world)]);
    SetShown(lock_, !unlocked);
    // A negative index would wrap in the unsigned cast below, so it counts as 0 and shows as wave
    // 1.
    const int wave = std::max(0, WaveIndexOf(world));
    waveText_->value = "Wave: " + NumberFormatter::Format(static_cast<uint64_t>(wave) + 1);
    cupcakeText_->value = Formatted(worlds_->GetCupcakesCount(world));
    stats_->value = "Best wave: " + NumberFormatter::Format(static_cast<uint64_t>(std::max(0, worlds_->GetHighestWaveIndex(world))) + 1);

    // The cookies of the page's world: live for the world being played, as saved for the others.
    ResourceBar& bar = battle_->GetResourceBar();
    const uint64_t saved = current ? Resources::Get().Soft : PersistentDataManager::Get().LoadSoft(world);
    bar.SetSoftValue(saved == 0 ? Resources::StartingSoft : saved);
    bar.SetSoftIcon(world);
    bar.ShowSoft(true);
    SetRibbons(world);

    SetShown(unlockPanel_, !unlocked);
    // Prestige is offered solely on the page of the world being played, and only from a wave
    // PrestigeProps accepts.
    const bool canWarp = unlocked && current && PrestigeProps::CanWarp(wave);
    SetShown(prestige_, canWarp);
    SetShown(lockedPrestige_, unlocked && current && !canWarp);
    SetShown(travel_, unlocked && !current);
    if (canWarp) {
        const int reward = worlds_->GetCupcakeReward(wave);
        prestigeLabel_->value = Formatted(reward);
        // The confirmation gets its figures here, together with the button that opens it, so both
        // show the same reward.
        if (confirmation_ != nullptr) confirmation_->SetData(world, reward);
    }
    if (!unlocked) {
        const bool key = worlds_->GetAvailableKeys() > 0;
        // Without a spare key the button stays visible but cannot be pressed, and its key icon
        // changes colour.
        unlockButton_->interactable = key;
        keyIcon_->color = key ? Color::White() : LockedKeyColor;
    }
    for (int i = 0; i < PageCount; ++i) dots_[static_cast<std::size_t>(i)]->color = i == world ? kPanelInk : kGrey;
}

// Clears the world widgets for the page after the last world. selectedWorld_ is left alone and
// still names the last world drawn, which is why UIEvent_UnlockButton checks page_ before using
// it.
void WorldSelect::ShowEndPage() {
    name_->value.clear();
    for (GameObject* o : {&preview_->GetGameObject(), &waveText_->GetGameObject(), cupcakes_, &stats_->GetGameObject(),
                          unlockPanel_, travel_, prestige_, lockedPrestige_}) {
        SetShown(o, false);
    }
    for (const RibbonSlot& slot : ribbons_) SetShown(slot.root, false);
    SetShown(endPage_, true);
    battle_->GetResourceBar().ShowSoft(false);
    // The end page's index is kWorldCount, one past the last world.
    for (int i = 0; i < PageCount; ++i) dots_[static_cast<std::size_t>(i)]->color = i == kWorldCount ? kPanelInk : kGrey;
}

void WorldSelect::SetRibbons(int world) {
    const auto& rewards = WorldProps::GetRibbons(world);
    // Ribbons are counted as won in order: with a count of 2, slots 0 and 1 are drawn in full
    // colour and later ones greyed, with the progress ribbon filled to their share.
    const int count = worlds_->GetRibbonCount(world);
    const int highest = worlds_->GetHighestWaveIndex(world);
    const ItemIcon icon = ItemProps::GetIcon(ItemType::WorldRibbon, 0, world);
    for (int i = 0; i < RibbonSlots; ++i) {
        RibbonSlot& slot = ribbons_[static_cast<std::size_t>(i)];
        // A world with fewer ribbons than slots leaves the rest empty.
        const bool has = i < static_cast<int>(rewards.size());
        SetShown(slot.root, has);
        // The hidden slot must be skipped here, since reading rewards at i would run past the end
        // of the list.
        if (!has) continue;
        const RibbonView view = Ribbon(highest, rewards[static_cast<std::size_t>(i)].wave_unlock, i < count);
        slot.image->color = view.full ? icon.color : Greyed(icon.color);
        slot.progress->color = icon.color;
        slot.progress->fillAmount = view.fill;
        slot.percent->value = view.percent;
        SetShown(slot.burst, view.burst);
    }
}

void WorldSelect::UIEvent_TravelButton() {
    battle_->GetActions().Do(ActionKind::TravelToWorld, {.value = selectedWorld_});
}

void WorldSelect::UIEvent_UnlockButton() {
    if (page_ >= kWorldCount) return;
    // The panel is hidden when the action reports success; after a refusal it stays for another
    // try.
    if (battle_->GetActions().Do(ActionKind::UnlockWorld, {.value = selectedWorld_})) SetShown(unlockPanel_, false);
}

void WorldSelect::UIEvent_PrestigeButton() {
    // An unknown panel name gives -1 instead of reading an empty optional.
    battle_->GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("PrestigeConfirmation").value_or(-1)});
}

void WorldSelect::UIEvent_LockedPrestigeButton() {
    battle_->ShowReachWaveBanner("Reach Wave " + std::to_string(LockedPrestigeWave) + " to Unlock");
}

// Slots count from 1, and taps on slots the world has no ribbon for are ignored. For wave_unlock
// 10 the needed index is 9, so the banner appears while the highest index is 8 or less.
void WorldSelect::UIEvent_ShowReachWaveToGetRibbon(int slot) {
    const auto& rewards = WorldProps::GetRibbons(selectedWorld_);
    if (slot < 1 || slot > static_cast<int>(rewards.size())) return;
    const int needed = rewards[static_cast<std::size_t>(slot - 1)].wave_unlock - 1;
    if (worlds_->GetHighestWaveIndex(selectedWorld_) < needed) battle_->ShowReachWaveToUnlock(needed);
}

// The status is stored as well as shown, so it can be read without asking the view.
void WorldSelect::SetPrestigeBadge(bool status) {
    badge_ = status;
    SetShown(badgeView_, status);
}

}  // namespace ok
