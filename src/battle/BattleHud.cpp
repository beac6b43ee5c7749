#include "battle/BattleHud.h"

#include <string>

#include "battle/Battle.h"
#include "economy/CoinsManager.h"
#include "economy/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/CancelClickCatcher.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "towers/TowersController.h"

namespace ok {
namespace {

constexpr Color kInk{0.36f, 0.2f, 0.09f, 1.0f};
constexpr Color kCream{1.0f, 0.96f, 0.88f, 0.94f};

GameObject& Node(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.position = position;
    rect.size = size;
    return node;
}

Image& AddImage(GameObject& node, const char* sprite, Color color) {
    auto& image = node.AddComponent<Image>();
    image.spriteId = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Text& AddText(GameObject& node, float size, Color color, TextAlign align = TextAlign::Center) {
    auto& text = node.AddComponent<Text>();
    text.size = size;
    text.color = color;
    text.align = align;
    return text;
}

}  // namespace

void BattleHud::Build(GameObject& uiRoot, Battle& battle) {
    auto& rootRect = uiRoot.AddComponent<RectTransform>();
    rootRect.Stretch();

    // The resource bar across the top.
    GameObject& bar = Node(uiRoot, "ResourceBar", {0.5f, 1.0f}, {0, -70}, {1040, 110});
    AddImage(bar, "ui/Panel", kCream);
    GameObject& cookie = Node(bar, "SoftIcon", {0.0f, 0.5f}, {70, 0}, {76, 76});
    AddImage(cookie, "ui/Coin", Color::White());
    GameObject& soft = Node(bar, "SoftText", {0.0f, 0.5f}, {260, 0}, {260, 80});
    softText_ = &AddText(soft, 54, kInk, TextAlign::Left);
    GameObject& rainbow = Node(bar, "HardIcon", {0.5f, 0.5f}, {120, 0}, {76, 76});
    AddImage(rainbow, "ui/RainbowCookie", Color::White());
    GameObject& hard = Node(bar, "HardText", {0.5f, 0.5f}, {300, 0}, {260, 80});
    hardText_ = &AddText(hard, 54, kInk, TextAlign::Left);

    // The wave progress bar under it.
    GameObject& wave = Node(uiRoot, "WaveProgress", {0.5f, 1.0f}, {0, -180}, {620, 70});
    AddImage(wave, "ui/Bar", Color{0.45f, 0.3f, 0.2f, 0.85f});
    GameObject& fill = Node(wave, "Fill", {0.5f, 0.5f}, {0, 0}, {600, 52});
    waveFill_ = &AddImage(fill, "ui/Fill", Color{1.0f, 0.72f, 0.25f, 1.0f});
    GameObject& label = Node(wave, "WaveText", {0.5f, 0.5f}, {0, 0}, {600, 60});
    waveText_ = &AddText(label, 40, Color::White());

    // The banner for checkpoints and bosses, in the middle of the screen.
    banner_ = &Node(uiRoot, "WaveBanner", {0.5f, 0.62f}, {0, 0}, {860, 220});
    AddImage(*banner_, "ui/Panel", kCream);
    GameObject& flag = Node(*banner_, "FlagIcon", {0.5f, 0.5f}, {-300, 0}, {110, 110});
    AddImage(flag, "ui/Circle", Color{0.93f, 0.35f, 0.25f, 1.0f});
    AddText(Node(*banner_, "Label", {0.5f, 0.5f}, {-40, 40}, {520, 90}), 78, kInk);
    AddText(Node(*banner_, "LabelNumber", {0.5f, 0.5f}, {-40, -50}, {520, 70}), 52, kInk);
    battle.AttachWaveBannerView(banner_);

    // The main buttons along the bottom: fast forward and the settings.
    GameObject& ff = Node(uiRoot, "FastForwardButton", {0.0f, 0.0f}, {130, 70}, {220, 100});
    AddImage(ff, "ui/Button", Color{0.2f, 0.6f, 0.9f, 1.0f}).raycastTarget = true;
    fastForwardText_ = &AddText(ff, 44, Color::White());
    ff.AddComponent<Button>().OnClick.Add([&battle] { battle.SetFastForwardMode(!battle.FastForwardMode()); });
    GameObject& settings = Node(uiRoot, "SettingsButton", {1.0f, 0.0f}, {-130, 70}, {220, 100});
    AddImage(settings, "ui/Button", Color{0.55f, 0.45f, 0.38f, 1.0f}).raycastTarget = true;
    AddText(settings, 40, Color::White()).value = "Settings";
    settings.AddComponent<Button>().OnClick.Add([] {
        if (Popup* panel = UIManager::Get().GetSettingsPanel()) panel->Show();
    });
}

void BattleHud::Update(const Battle& battle) {
    const CoinsManager& coins = CoinsManager::Get();
    softText_->value = NumberFormatter::Format(coins.SoftCoins());
    hardText_->value = NumberFormatter::Format(coins.HardCoins());
    waveText_->value = battle.GetWaveProgress().WaveText();
    waveFill_->fillAmount = std::min(1.0f, battle.GetWaveProgress().Displayed());
    fastForwardText_->value = battle.FastForwardMode() ? ">> ON" : ">> OFF";
}

}  // namespace ok
