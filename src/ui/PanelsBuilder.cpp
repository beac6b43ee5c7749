/*
 * Assembles the battle interface as one tree under a stretched container and returns pointers to
 * the parts the scene needs directly. Build adds the tap catchers first, then the upgrade and
 * fast-forward areas, the target selector, a panel for each remaining registry name, and last the
 * chest opening, so creation order sets which sibling lies in front. A typical panel is framed and
 * titled by Frame, filled by a Build function and only then given its popup component. Children
 * are tied together by name, so a renamed child must be renamed wherever it is looked up.
 */
#include "ui/PanelsBuilder.h"

#include <array>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/panels/DronePanel.h"
#include "ui/panels/FastForwardPopup.h"
#include "ui/panels/IdleBonusPanel.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/TargetPriority.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/CancelClickCatcher.h"
#include "ui/InfoPopup.h"
#include "ui/PanelPopup.h"
#include "ui/PanelWidgets.h"
#include "ui/RatingsPopup.h"
#include "ui/shop/ShopPanel.h"
#include "ui/RefundPanel.h"
#include "ui/EventPanel.h"
#include "ui/UpdateAppPanel.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"
#include "ui/UiLayouts.h"
#include "ui/UiStyle.h"
#include "ui/settings/SettingsPanel.h"
#include "ui/StatsPanel.h"
#include "ui/cards/CardsPanel.h"
#include "ui/cards/CardsUiBuilder.h"
#include "ui/cards/ChestOpening.h"
#include "ui/challenges/LoginStreakPanel.h"
#include "ui/challenges/ChallengesPanel.h"

namespace ok {
namespace {

// Equal anchors on an axis make size an absolute length there; anchors 0 and 1 make it an addition
// to the parent's length. A width of 0 with x anchors 0 and 1 is therefore the full parent width.
GameObject& Area(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    GameObject& o = parent.CreateChild(std::move(name));
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.size = size;
    return o;
}

GameObject& Stretched(GameObject& parent, std::string name) {
    return Area(parent, std::move(name), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

void SetTitle(GameObject& panel, std::string_view title) {
    GameObject* t = panel.Find("Title");
    // A layout without a title is left alone. The text is set before the fitting below, which may
    // be skipped.
    if (t == nullptr) return;
    if (auto* text = t->GetComponent<Text>()) text->value = std::string(title);
    // A long title ("Enjoying Oven Keep?") is fitted short of the close button, not under it.
    constexpr float kGap = 24.0f;
    const GameObject* close = panel.Find("CloseButton");
    auto* titleRect = t->GetComponent<RectTransform>();
    const auto* closeRect = close != nullptr ? close->GetComponent<RectTransform>() : nullptr;
    if (titleRect == nullptr || closeRect == nullptr) return;
    // The title is centred on its position, so the free space on the close button's side counts
    // twice. With the button at x 390, 100 wide, and the title at 0, the room is 2 * (390 - 50 -
    // 24 - 0) = 632.
    const float room = 2.0f * (closeRect->position.x - closeRect->size.x * 0.5f - kGap - titleRect->position.x);
    // The width only ever shrinks. A room of zero or less means the button is not to the right of
    // the title, and the layout's width is kept.
    if (room > 0.0f && room < titleRect->size.x) titleRect->size.x = room;
}

// A frame from the generic layout, named and titled for its panel.
GameObject* Frame(GameObject& parent, std::string_view name, std::string_view layout) {
    // The result is null when the layout cannot be made; the branch below then supplies a panel,
    // so Frame itself does not return null and callers may dereference it.
    GameObject* panel = UiLayouts::Get().Instantiate(layout, parent);
    if (panel == nullptr) {
        // Without layouts the registry still works: a bare, invisible-free panel object.
        panel = &parent.CreateChild(std::string(name));
        panel->AddComponent<RectTransform>().size = {900, 1000};
        auto& image = panel->AddComponent<Image>();
        image.spriteId = "ui/Panel";
    }
    // Several panels share one layout, so the instance takes its registry name here. AttachPanel
    // later reads this name to choose the policy, so it must be set before that.
    panel->SetName(std::string(name));
    SetTitle(*panel, PanelsBuilder::TitleOf(name));
    return panel;
}

// The caption is a separate label named button + "Caption", while the button's own text child is
// button + "Text" and starts empty. The caption covers x from -380 to 0 and the button from 20 to
// 360, so they do not overlap.
void AddSwitch(GameObject& panel, std::string_view button, std::string_view caption, float y) {
    Label(panel, std::string(button) + "Caption", {-190, y}, {380, 110}, 46, TextAlign::Left, caption);
    PlainButton(panel, button, "", {190, y}, {340, 120}, Color(0.95f, 0.61f, 0.07f, 1.0f), 44);
}

// The four switches, the statistics, the maker's pages and the version.
void BuildSettings(GameObject& panel) {
    float y = 350;
    struct Switch {
        std::string_view button, caption;
    };
    // Rows step down by 130, landing at y 350, 220, 90 and -40. Another switch would land at -170
    // and run into the statistics button at -190.
    for (const Switch& sw : {Switch{"MusicButton", "Music"}, Switch{"SoundsButton", "Sounds"},
                             Switch{"GraphicsButton", "Graphics"}, Switch{"SixtyFPSButton", "60 FPS"}}) {
        AddSwitch(panel, sw.button, sw.caption, y);
        y -= 130;
    }
    PlainButton(panel, "StatsButton", "Statistics", {0, -190}, {720, 110});
    // Three buttons 260 wide, set 280 apart, leave gaps of 20 and cover x from -410 to 410.
    PlainButton(panel, "CommunityButton", "Community", {-280, -330}, {260, 100}, kLinkColor, 32);
    PlainButton(panel, "PrivacyPolicyButton", "Privacy", {0, -330}, {260, 100}, kLinkColor, 32);
    PlainButton(panel, "TermsButton", "Terms", {280, -330}, {260, 100}, kLinkColor, 32);
    Label(panel, "VersionText", {0, -460}, {720, 60}, 34, TextAlign::Center);
}

// One line per counter, then the time played and the first tower.
void BuildStats(GameObject& panel) {
    float y = 390;
    // The lambda holds y by reference, so each call moves the next row down by 74: 390, 316, 242
    // and so on. The value label carries the bare textName, the key for finding it later, and
    // starts empty.
    auto row = [&panel, &y](std::string_view caption, std::string_view textName) {
        Label(panel, std::string(textName) + "Caption", {-150, y}, {520, 64}, 38, TextAlign::Left, caption);
        Label(panel, std::string(textName), {250, y}, {320, 64}, 38, TextAlign::Right);
        y -= 74;
    };
    for (const StatsPanel::Row& r : StatsPanel::Rows) row(r.caption, r.textName);
    row("Time played", StatsPanel::TimerTextName);
    row("First tower", StatsPanel::FirstTowerTextName);
}

// A child held at the top (edge 1) or the bottom (edge 0) of its panel, so it stays in place
// when the panel changes height.
GameObject& Edged(GameObject& child, float edge, Vec2 offset) {
    // The child must already have a RectTransform. The offset is measured from the chosen edge:
    // -62 with edge 1 is 62 below the top, and 82 with edge 0 is 82 above the bottom.
    auto& rect = *child.GetComponent<RectTransform>();
    rect.anchorMin = {0.5f, edge};
    rect.anchorMax = {0.5f, edge};
    rect.position = offset;
    return child;
}

// The frame loses its close button: the panel is left only through its own buttons.
void WithoutCloseButton(GameObject& panel) {
    if (GameObject* close = panel.Find("CloseButton")) close->SetActive(false);
    // The whole Body is switched off here, where ClearBody would only empty its text.
    if (GameObject* body = panel.Find("Body")) body->SetActive(false);
}

// The cookies earned while away, the waves gained, the advert offer and the two continues.
void BuildIdleBonus(GameObject& panel) {
    WithoutCloseButton(panel);
    // The starting height leaves out the wave section, which is hidden below to match. Code that
    // shows the section has to change the height too, and the edge-anchored children then keep
    // their distances.
    panel.GetComponent<RectTransform>()->size = {900, IdleBonusPanel::HeightWithoutWaves};
    if (GameObject* title = panel.Find("Title")) Edged(*title, 1, {0, -62});
    // The empty position is a placeholder, since Edged replaces it along with the anchors.
    Edged(Label(panel, "AwayCaption", {}, {800, 50}, 34, TextAlign::Center, "While you were away you earned").GetGameObject(), 1, {0, -122});
    Edged(ImageWidget(panel, "SoftIcon", {}, {96, 96}, "ui/Coin", Color::White()), 1, {-170, -200});
    Edged(Label(panel, "RewardText", {}, {420, 100}, 76, TextAlign::Left).GetGameObject(), 1, {90, -200});

    GameObject& waves = ImageWidget(panel, "WaveSection", {}, {760, 96}, "ui/Rect", Color{1.0f, 0.93f, 0.78f, 1.0f});
    Edged(waves, 1, {0, -310});
    Label(waves, "WaveCaption", {-170, 0}, {380, 80}, 36, TextAlign::Left, "Your battle went on");
    Label(waves, "WaveText", {200, 0}, {320, 80}, 50, TextAlign::Right);
    // Hiding the section also hides its caption and amount, which are its children.
    waves.SetActive(false);

    // This button, the one after it and AdPanel share the same spot, 82 above the bottom edge.
    // Just one should be active at a time, and the plain continue is the one left on.
    Edged(PlainButton(panel, "IdleContinueButton", "Continue", {}, {420, 112}, UiStyle::ButtonGreen, 44), 0, {0, 82});
    Edged(PlainButton(panel, "IdleContinueAfterAdButton", "Collect x3", {}, {420, 112}, UiStyle::ButtonGreen, 44), 0, {0, 82})
        .SetActive(false);
    // Anchored to the bottom like the buttons it replaces, but with a centred pivot, so the
    // position set next is its middle. The offer covers x from -420 to 40 and the refusal from 90
    // to 410, inside the width of 860.
    GameObject& advert = Area(panel, "AdPanel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {860, 120});
    advert.GetComponent<RectTransform>()->position = {0, 82};
    PlainButton(advert, "PlayAdButton", "x3  Watch advert", {-190, 0}, {460, 112}, UiStyle::ButtonBlue, 40);
    PlainButton(advert, "IdleAdContinueButton", "No thanks", {250, 0}, {320, 112}, kLinkColor, 38);
    advert.SetActive(false);
}

// The mode switch, the time left (never running out) and the ten-wave skip.
void BuildFastForward(GameObject& panel) {
    WithoutCloseButton(panel);
    panel.GetComponent<RectTransform>()->size = {760, 330};
    if (GameObject* title = panel.Find("Title")) Edged(*title, 1, {0, -50});
    Label(panel, "TimeLeftCaption", {-150, 30}, {300, 60}, 34, TextAlign::Left, "Time left");
    Label(panel, "TimeLeftText", {150, 30}, {300, 60}, 40, TextAlign::Right, "INFINITE");
    // The caption starts empty, so the mode has to be written into StatusButtonText before the
    // button says anything.
    PlainButton(panel, "StatusButton", "", {-180, -85}, {300, 110}, UiStyle::ButtonBlue, 44);
    GameObject& skip = PlainButton(panel, "SkipWaveButton", "Skip 10 waves", {170, -85}, {340, 110}, UiStyle::ButtonGreen, 30);
    if (GameObject* caption = skip.Find("SkipWaveButtonText")) {
        auto& rect = *caption->GetComponent<RectTransform>();
        rect.Stretch();
        // Set after Stretch so that it is not overwritten. The caption ends at 74% of the 340 wide
        // button, about x 82 from its centre, and the price icon starts at 98.
        rect.anchorMax = {0.74f, 1.0f};
    }
    ImageWidget(skip, "SkipPriceIcon", {120, 18}, {44, 44}, "ui/RainbowCookie", Color::White());
    Label(skip, "SkipPriceText", {120, -26}, {80, 40}, 30, TextAlign::Center, "10", Color::White());
}

// The message layout (title, a rainbow cookie, the description, OK) with a close button in its corner.
void BuildRefund(GameObject& container) {
    GameObject* panel = Frame(container, "RefundPanel", "InfoPopup");
    // The close button is added only if the layout brought none, so there are never two with that
    // name. Frame's bare fallback has none and gets it here as well.
    if (panel->Find("CloseButton") == nullptr) {
        PlainButton(*panel, "CloseButton", "X", {390, 300}, {100, 100}, Color(0.91f, 0.30f, 0.24f, 1.0f), 50);
    }
    panel->AddComponent<RefundPanel>();
}

// The popup type must be constructible without arguments; panels that need a policy go through
// AttachPanel.
template <class T>
T& Attach(GameObject& panel) {
    auto& popup = panel.AddComponent<T>();
    return popup;
}

PanelPopup& AttachPanel(GameObject& panel) {
    // The policy is chosen by the object's name, so the panel must carry its registry name before
    // this call.
    auto& popup = panel.AddComponent<PanelPopup>(PopupPolicy::For(panel.Name()));
    return popup;
}

// The daily-rewards calendar in a frame of its own, opened and refreshed like any panel.
void BuildLoginStreak(GameObject& panel) {
    // The calendar takes the place of the frame's body text.
    if (GameObject* body = panel.Find("Body")) body->SetActive(false);
    GameObject& content = Stretched(panel, "Calendar");
    LoginStreakPanel& calendar = LoginStreakPanel::BuildInto(content);
    PanelPopup& popup = AttachPanel(panel);
    // The callbacks hold references to the popup and the calendar, which both belong to this
    // panel's tree, so neither may be removed on its own while the other can still call it.
    calendar.onChestOpening = [&popup] { popup.HideWithoutTriggeringAnimation(); };
    calendar.onHide = [&popup] { popup.Hide(true); };
    // OnShow fires after the object is activated, so the calendar is refreshed on an active panel
    // at every opening.
    popup.OnShow.Add([&calendar] { calendar.RefreshContent(); });
}

// The achievements popup, with the daily-rewards calendar as its second tab's content: the
// calendar refreshes when its tab shows, a chest from it reopens the popup on the calendar, and
// its rewards light the popup's HUD button.
void BuildChallenges(GameObject& panel) {
    // Builds the tabs and their content first, because DailyRewardsContent is looked up right
    // after.
    ChallengesPanel::Build(panel);
    auto& popup = panel.AddComponent<ChallengesPanel>();
    GameObject* content = panel.Find("DailyRewardsContent");
    // Without that content the achievements popup still works, but no calendar is built and none
    // of the hooks below are set.
    if (content == nullptr) return;
    // The calendar is laid out for a plain frame; under the tabs it stands a little higher.
    LoginStreakPanel& calendar = LoginStreakPanel::BuildInto(Box(*content, "Calendar", {0, 130}, {900, 1000}));
    popup.onDailyRewardsShown = [&calendar] { calendar.RefreshContent(); };
    calendar.onChestOpening = [&popup] {
        // Set before hiding, so the choice is already stored whenever the popup is next shown.
        popup.TabOnNextShow = static_cast<int>(ChallengesPanel::Tab::DailyRewards);
        popup.HideWithoutTriggeringAnimation();
    };
    calendar.onHide = [&popup] { popup.Hide(true); };
    // The hook is reached through a static function, not through this popup, so it belongs to the
    // class and not to one panel instance.
    ChallengesPanel::loginStreakRewardWaiting() = &LoginStreakPanel::UpdateLoginStreak;
}

}  // namespace

std::string_view PanelsBuilder::TitleOf(std::string_view name) {
    struct Entry {
        std::string_view name, title;
    };
    // The array size is written out, so adding a title means raising it too; an extra row would
    // not compile. The titles are literals, so the returned views stay valid after the call.
    static constexpr std::array<Entry, 25> kTitles{{
        {"PiggyIndicator", "Piggy Bank"},      {"LoseGame", "The recipe is lost!"},
        {"TryAgainPanel", "Try again?"},       {"FastForwardPopup", "Fast Forward"},
        {"DebugPanel", "Debug"},               {"CardsPanel", "Cards"},
        {"ChallengesPanel", "Achievements"},   {"ShopPanel", "Shop"},
        {"RewardPopup", "Reward!"},            {"RatingsPopup", "Enjoying Oven Keep?"},
        {"WorldSelect", "World Map"},          {"PrestigeConfirmation", "Prestige"},
        {"SettingsPanel", "Settings"},         {"StatsPanel", "Statistics"},
        {"IdleBonusPanel", "Welcome back!"},   {"UpdateAppPanel", "Update available"},
        {"SpecialEventPanel", "Special Event"}, {"RefundPanel", "A gift for you"},
        {"DronePanel", "Drone delivery"},      {"LoginStreakPanel", "Daily reward"},
        {"PrestigeCompletePanel", "Prestige complete"}, {"ProtectPanel", "Protect the recipe"},
        {"InfoPopup", ""},                     {"ChestOpening", "Chest"},
        {"NewBuyTower", "Build a Tower"},
    }};
    for (const Entry& e : kTitles) {
        if (e.name == name) return e.title;
    }
    // An unlisted name gives an empty title, the same result as the explicit InfoPopup entry.
    return {};
}

BattlePanels PanelsBuilder::Build(GameObject& uiRoot) {
    BattlePanels out;
    GameObject& container = Stretched(uiRoot, std::string(ContainerName));
    out.panelContainer = &container;

    // Catchers first: they lie behind every panel.
    out.cancelCatcher = &CancelClickCatcher::Create(container, "CancelClickCatcher");
    CancelClickCatcher::Create(container, "UpgradeSellTowerCancelCatcher");
    CancelClickCatcher::Create(container, std::string(FastForwardPopup::CatcherName));

    // Full width and 360 high, hanging from its top edge: with the offset of -150 it covers 150 to
    // 510 below the container's top. The bottom area mirrors it, covering 150 to 510 above the
    // container's bottom.
    GameObject& top = Area(container, "UpgradeSellTowerPleceholderTop", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, kPlaceholderHeight});
    top.GetComponent<RectTransform>()->position = {0, -150};
    GameObject& bottom = Area(container, "UpgradeSellTowerPleceholderBottom", {0, 0}, {1, 0}, {0.5f, 0.0f}, {0, kPlaceholderHeight});
    bottom.GetComponent<RectTransform>()->position = {0, kBottomAreaLift};

    // When the layout is missing no upgrade panel is made, whereas FastForwardPopup below falls
    // back to Frame's bare panel.
    if (GameObject* upgrade = UiLayouts::Get().Instantiate("UpgradeSellTower", bottom)) {
        Attach<UpgradeSellTower>(*upgrade);
    }
    if (GameObject* ff = Frame(bottom, "FastForwardPopup", "SmallPanel")) {
        BuildFastForward(*ff);
        Attach<FastForwardPopup>(*ff);
    }

    // Above the upgrade panel's catcher, so its arrows take taps while the panel is open.
    if (GameObject* selector = UiLayouts::Get().Instantiate("TargetPriority", container)) {
        out.targetPriority = &selector->AddComponent<TargetPriority>();
        // Awake is called by hand while the selector is still active, and only then is it hidden.
        // Without the layout, out.targetPriority stays null.
        out.targetPriority->Awake();
        selector->SetActive(false);
    }

    // Makes a stretched wrapper for a single panel, so "ShopPanel" sits inside
    // "ShopPanelSafeArea".
    auto safeArea = [&container](std::string_view panel) -> GameObject& {
        return Stretched(container, std::string(panel) + "SafeArea");
    };

    // Registry order becomes sibling order, so a later name lies in front of an earlier one. Each
    // special case ends in continue, which keeps a panel from also getting the plain popup at the
    // bottom.
    for (std::string_view name : UIManager::PanelNames) {
        // Both were already built inside the bottom area above.
        if (name == "UpgradeSellTower" || name == "FastForwardPopup") continue;
        if (name == "NewBuyTower") {
            if (GameObject* buy = UiLayouts::Get().Instantiate("NewBuyTower", safeArea(name))) Attach<NewBuyTower>(*buy);
            continue;
        }
        if (name == "InfoPopup") {
            if (GameObject* info = UiLayouts::Get().Instantiate("InfoPopup", container)) Attach<InfoPopup>(*info);
            continue;
        }
        if (name == "RewardPopup") {
            // Without its layout the reward still shows, in a frame closed by its X.
            GameObject* reward = UiLayouts::Get().Instantiate(name, container);
            if (reward == nullptr) reward = Frame(container, name, "GenericPanel");
            Attach<RewardPopup>(*reward);
            continue;
        }
        if (name == "RefundPanel") {
            BuildRefund(container);
            continue;
        }
        const bool ownSafeArea = name == "PiggyIndicator" || name == "CardsPanel" || name == "ChallengesPanel" || name == "ShopPanel";
        // The wrapper is created only when this branch is taken; other panels sit directly in the
        // container.
        GameObject& parent = ownSafeArea ? safeArea(name) : container;
        GameObject* panel = Frame(parent, name, name == "PiggyIndicator" ? "SmallPanel" : "GenericPanel");
        if (name == "SettingsPanel") {
            // The content is complete before the component is attached, and the branches below
            // keep the same order.
            BuildSettings(*panel);
            Attach<SettingsPanel>(*panel);
            continue;
        }
        if (name == "IdleBonusPanel") {
            BuildIdleBonus(*panel);
            Attach<IdleBonusPanel>(*panel);
            continue;
        }
        if (name == "StatsPanel") {
            BuildStats(*panel);
            Attach<StatsPanel>(*panel);
            continue;
        }
        if (name == CardsPanel::PanelName) {
            CardsUiBuilder::BuildCardsPanel(*panel);
            Attach<CardsPanel>(*panel);
            continue;
        }
        if (name == EventPanel::PanelName) {
            EventPanel::Build(*panel);
            Attach<EventPanel>(*panel);
            continue;
        }
        if (name == UpdateAppPanel::PanelName) {
            UpdateAppPanel::Build(*panel);
            Attach<UpdateAppPanel>(*panel);
            continue;
        }
        if (name == DronePanel::PanelName) {
            DronePanel::Build(*panel);
            Attach<DronePanel>(*panel);
            continue;
        }
        if (name == ChallengesPanel::PanelName) {
            BuildChallenges(*panel);
            continue;
        }
        if (name == ShopPanel::PanelName) {
            ShopPanel::Build(*panel);
            Attach<ShopPanel>(*panel);
            continue;
        }
        if (name == RatingsPopup::PanelName) {
            RatingsPopup::Build(*panel);
            Attach<RatingsPopup>(*panel);
            continue;
        }
        if (name == "LoginStreakPanel") {
            BuildLoginStreak(*panel);
            continue;
        }
        // A name no branch claimed keeps its titled frame and gets the generic popup, with the
        // policy for its name.
        AttachPanel(*panel);
    }
    // The chest opening fills the screen: no frame, its own catcher takes every tap.
    GameObject& chest = Area(container, std::string(ChestOpening::PanelName), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    CardsUiBuilder::BuildChestOpening(chest);
    out.chestOpening = &Attach<ChestOpening>(chest);
    return out;
}

}  // namespace ok
