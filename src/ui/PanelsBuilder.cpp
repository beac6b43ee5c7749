#include "ui/PanelsBuilder.h"

#include <array>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/TargetPriority.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/CancelClickCatcher.h"
#include "ui/InfoPopup.h"
#include "ui/PanelPopup.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"
#include "ui/UiLayouts.h"
#include "ui/settings/SettingsPanel.h"

namespace ok {
namespace {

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
    if (GameObject* t = panel.Find("Title")) {
        if (auto* text = t->GetComponent<Text>()) text->value = std::string(title);
    }
}

// A frame from the generic layout, named and titled for its panel.
GameObject* Frame(GameObject& parent, std::string_view name, std::string_view layout) {
    GameObject* panel = UiLayouts::Get().Instantiate(layout, parent);
    if (panel == nullptr) {
        // Without layouts the registry still works: a bare, invisible-free panel object.
        panel = &parent.CreateChild(std::string(name));
        panel->AddComponent<RectTransform>().size = {900, 1000};
        auto& image = panel->AddComponent<Image>();
        image.spriteId = "ui/Panel";
    }
    panel->SetName(std::string(name));
    SetTitle(*panel, PanelsBuilder::TitleOf(name));
    return panel;
}

void AddSwitch(GameObject& panel, std::string_view button, std::string_view caption, float y) {
    GameObject& label = panel.CreateChild(std::string(button) + "Caption");
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.position = {-190, y};
    labelRect.size = {380, 110};
    auto& captionText = label.AddComponent<Text>();
    captionText.value = std::string(caption);
    captionText.size = 46;
    captionText.color = Color(0.24f, 0.14f, 0.07f, 1.0f);
    captionText.align = TextAlign::Left;

    GameObject& b = panel.CreateChild(std::string(button));
    auto& rt = b.AddComponent<RectTransform>();
    rt.position = {190, y};
    rt.size = {340, 120};
    auto& image = b.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = Color(0.95f, 0.61f, 0.07f, 1.0f);
    b.AddComponent<Button>();
    GameObject& state = b.CreateChild(std::string(button) + "Text");
    state.AddComponent<RectTransform>().Stretch();
    auto& text = state.AddComponent<Text>();
    text.size = 44;
}

template <class T>
T& Attach(GameObject& panel) {
    auto& popup = panel.AddComponent<T>();
    return popup;
}

PanelPopup& AttachPanel(GameObject& panel) {
    auto& popup = panel.AddComponent<PanelPopup>(PopupPolicy::For(panel.Name()));
    return popup;
}

}  // namespace

std::string_view PanelsBuilder::TitleOf(std::string_view name) {
    struct Entry {
        std::string_view name, title;
    };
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
    return {};
}

BattlePanels PanelsBuilder::Build(GameObject& uiRoot) {
    BattlePanels out;
    GameObject& container = Stretched(uiRoot, std::string(ContainerName));
    out.panelContainer = &container;

    // Catchers first: they lie behind every panel.
    out.cancelCatcher = &CancelClickCatcher::Create(container, "CancelClickCatcher");
    CancelClickCatcher::Create(container, "UpgradeSellTowerCancelCatcher");

    GameObject& top = Area(container, "UpgradeSellTowerPleceholderTop", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, kPlaceholderHeight});
    top.GetComponent<RectTransform>()->position = {0, -150};
    GameObject& bottom = Area(container, "UpgradeSellTowerPleceholderBottom", {0, 0}, {1, 0}, {0.5f, 0.0f}, {0, kPlaceholderHeight});
    bottom.GetComponent<RectTransform>()->position = {0, kBottomAreaLift};

    if (GameObject* upgrade = UiLayouts::Get().Instantiate("UpgradeSellTower", bottom)) {
        Attach<UpgradeSellTower>(*upgrade);
    }
    if (GameObject* ff = Frame(bottom, "FastForwardPopup", "SmallPanel")) AttachPanel(*ff);

    // Above the upgrade panel's catcher, so its arrows take taps while the panel is open.
    if (GameObject* selector = UiLayouts::Get().Instantiate("TargetPriority", container)) {
        out.targetPriority = &selector->AddComponent<TargetPriority>();
        out.targetPriority->Awake();
        selector->SetActive(false);
    }

    auto safeArea = [&container](std::string_view panel) -> GameObject& {
        return Stretched(container, std::string(panel) + "SafeArea");
    };

    for (std::string_view name : UIManager::PanelNames) {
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
        const bool ownSafeArea = name == "PiggyIndicator" || name == "CardsPanel" || name == "ChallengesPanel" || name == "ShopPanel";
        GameObject& parent = ownSafeArea ? safeArea(name) : container;
        GameObject* panel = Frame(parent, name, name == "PiggyIndicator" ? "SmallPanel" : "GenericPanel");
        if (name == "SettingsPanel") {
            float y = 260;
            struct Switch {
                std::string_view button, caption;
            };
            for (const Switch& sw : {Switch{"MusicButton", "Music"}, Switch{"SoundsButton", "Sounds"},
                                     Switch{"GraphicsButton", "Graphics"}, Switch{"SixtyFPSButton", "60 FPS"}}) {
                AddSwitch(*panel, sw.button, sw.caption, y);
                y -= 150;
            }
            Attach<SettingsPanel>(*panel);
            continue;
        }
        AttachPanel(*panel);
    }
    if (GameObject* chest = Frame(container, "ChestOpening", "GenericPanel")) out.chestOpening = &AttachPanel(*chest);
    return out;
}

}  // namespace ok
