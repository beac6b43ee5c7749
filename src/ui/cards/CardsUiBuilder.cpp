/*
 * Creates the child objects, images, texts, buttons and animators of the chest opening and the
 * cards panel under a panel it is given, and later fills the chest's summary cells. ChestOpening
 * and CardsPanel find these children by name in Awake and wire them only once, so building comes
 * first and a renamed child must be renamed there too. Siblings draw in the order they are added,
 * which decides what covers what. Parts needed only later start inactive, and the popups switch
 * them on.
 */
#include "ui/cards/CardsUiBuilder.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/cards/CardFace.h"

namespace ok {
namespace {

constexpr Color kInk{0.24f, 0.14f, 0.07f, 1.0f};

GameObject& Child(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    return CardFace::Node(parent, std::move(name), position, size);
}

Text& AddText(GameObject& node, float size, std::string value = {}, Color color = kInk) {
    auto& text = node.AddComponent<Text>();
    text.size = size;
    text.color = color;
    text.value = std::move(value);
    return text;
}

// The caption is a child named after the button plus "Text", as large as the button, with a font
// size of 0.4 of its height: 48 on a button 120 high.
GameObject& TextButton(GameObject& parent, std::string name, std::string caption, Vec2 position, Vec2 size, Color color) {
    GameObject& b = Child(parent, std::move(name), position, size);
    auto& image = b.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = color;
    b.AddComponent<Button>();
    AddText(Child(b, b.Name() + "Text", {0, 0}, size), size.y * 0.4f, std::move(caption), Color::White());
    return b;
}

// The end event is placed at the clip's full length, so listeners hear it when the motion is over.
// An empty endEvent adds no event, and an empty next names no follow-up clip.
AnimationClip Clip(std::string name, float length, bool loop, std::string_view endEvent = {}, std::string next = {}) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.next = std::move(next);
    if (!endEvent.empty()) clip.events.push_back(AnimationEventDef{length, std::string(endEvent)});
    return clip;
}

// One immutable controller serves all three chests. ChestOpening refers to "Appear", "SpitCard"
// and the bool "open" by these exact spellings, lower case included.
std::shared_ptr<const AnimatorController> ChestClips() {
    static const auto kClips = std::make_shared<const AnimatorController>(
        std::vector<AnimationClip>{Clip("Idle", 1.2f, true), Clip("Appear", 0.5f, false, CardsUiBuilder::AppearedEvent, "Idle"),
                                   Clip("open", 0.45f, false, CardsUiBuilder::OpenedEvent, "Idle"),
                                   Clip("SpitCard", 0.3f, false, {}, "Idle")},
        "Idle");
    return kClips;
}

// "Exit" alone is a one-shot clip with no return to "Idle": its end event makes ChestOpening hide
// the view, and going back to idle would leave the card standing there.
std::shared_ptr<const AnimatorController> CardClips() {
    static const auto kClips = std::make_shared<const AnimatorController>(
        std::vector<AnimationClip>{Clip("Idle", 1.0f, true), Clip("Show", 0.35f, false, CardsUiBuilder::CardShownEvent, "Idle"),
                                   Clip("Exit", 0.25f, false, CardsUiBuilder::CardExitedEvent)},
        "Idle");
    return kClips;
}

}  // namespace

void CardsUiBuilder::BuildChestOpening(GameObject& panel) {
    // The catcher first: everything else draws over it and still passes its taps through.
    GameObject& catcher = Child(panel, "ClickCatcher", {0, 0}, {1080, 1920});
    auto& catcherImage = catcher.AddComponent<Image>();
    catcherImage.spriteId = "ui/White";
    // Also the backdrop: the battle stays in sight, dimmed, behind the chest.
    catcherImage.color = Color(0.10f, 0.06f, 0.03f, 0.72f);
    catcher.AddComponent<Button>();
    // Paired with ChestNames by index, smallest first. ChestOpening picks a chest by casting
    // ChestType to the same index, so the two arrays and the enum must keep one order.
    const std::array<float, 3> sizes{220, 290, 360};
    for (std::size_t i = 0; i < ChestNames.size(); ++i) {
        GameObject& chest = Child(panel, std::string(ChestNames[i]), {0, -220}, {sizes[i], sizes[i]});
        auto& image = chest.AddComponent<Image>();
        image.spriteId = "ui/Chest";
        // Lets a tap on the chest reach the catcher behind it, which handles every tap of the
        // opening.
        image.raycastTarget = false;
        chest.AddComponent<Animator>().SetController(ChestClips());
        chest.SetActive(false);
    }
    // Several views, so that one card can still play "Exit" while the next already plays "Show".
    for (int i = 0; i < 3; ++i) {
        GameObject& view = CardFace::Build(panel, "CardView" + std::to_string(i), {0, 180}, {300, 420}, false);
        view.AddComponent<Animator>().SetController(CardClips());
        view.SetActive(false);
    }
    GameObject& grid = Child(panel, "SummaryGrid", {0, 40}, {900, 900});
    for (int i = 0; i < kSummaryCells; ++i) {
        // Six columns from -360 to 360 and five rows from 380 down to -380. Cell 8 is column 2 of
        // row 1, at x = -72, y = 190.
        const float x = -360.0f + static_cast<float>(i % 6) * 144.0f;
        const float y = 380.0f - static_cast<float>(i / 6) * 190.0f;
        CardFace::Build(grid, "SummaryCard" + std::to_string(i), {x, y}, {134, 180}, true).SetActive(false);
    }
    grid.SetActive(false);
    TextButton(panel, "ChestContinueButton", "CONTINUE", {0, -520}, {420, 120}, Color(0.30f, 0.72f, 0.35f, 1)).SetActive(false);
    AddText(Child(panel, "TapHint", {0, -420}, {800, 60}), 40, "Tap to open", Color(1.0f, 0.95f, 0.85f, 1.0f));
}

// Cells beyond the list are hidden, because the grid is reused and may still show an earlier,
// larger chest. Cards beyond kSummaryCells get no cell.
void CardsUiBuilder::FillSummary(GameObject& grid, const std::vector<std::pair<CardType, int>>& cards) {
    for (int i = 0; i < kSummaryCells; ++i) {
        GameObject* cell = grid.Find("SummaryCard" + std::to_string(i));
        if (cell == nullptr) continue;
        const bool used = static_cast<std::size_t>(i) < cards.size();
        cell->SetActive(used);
        if (used) CardFace::Fill(*cell, cards[static_cast<std::size_t>(i)].first,
                                 CardFace::Look{cards[static_cast<std::size_t>(i)].second, false, false});
    }
}

void CardsUiBuilder::BuildCardsPanel(GameObject& panel) {
    // Taller than the other panels: twelve towers, sixteen enemies or three worlds of twelve.
    if (auto* rect = panel.GetComponent<RectTransform>()) rect->size = {1000, 1560};
    for (const char* top : {"Title", "CloseButton"}) {
        if (GameObject* child = panel.Find(top)) {
            if (auto* rect = child->GetComponent<RectTransform>()) rect->position.y = 705;
        }
    }
    const std::array<std::string_view, 3> tabs{"TowersTab", "EnemiesTab", "WorldsTab"};
    const std::array<std::string_view, 3> captions{"Towers", "Enemies", "Worlds"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Centres at -310, 0 and 310 with a width of 270 leave gaps of 40. All start in the
        // inactive colour; CardsPanel's Layout highlights the current one.
        TextButton(panel, std::string(tabs[i]), std::string(captions[i]), {-310.0f + 310.0f * static_cast<float>(i), 590},
                   {270, 90}, Color(0.55f, 0.45f, 0.38f, 1));
    }
    // Layout in CardsPanel counts on this height: its rows start at 610 and use up to 1240, ending
    // at -630, the lower edge of this box.
    GameObject& rows = Child(panel, "Rows", {0, -90}, {940, 1260});
    for (int r = 0; r < kPanelRows; ++r) {
        // Position, box and font size are placeholders that Layout replaces for each row in use.
        auto& label = AddText(Child(rows, "RowName" + std::to_string(r), {-300, 0}, {260, 60}), 26);
        label.align = TextAlign::Left;
    }
    for (int s = 0; s < kPanelSlots; ++s) {
        GameObject& slot = CardFace::Build(rows, "Slot" + std::to_string(s), {0, 0}, {190, 90}, true);
        slot.AddComponent<Button>();
        // The slot gets no image of its own here, so its face has to catch the taps meant for the
        // slot's button.
        if (GameObject* face = slot.Find("Face")) face->GetComponent<Image>()->raycastTarget = true;
    }
    // Added after the rows so that it draws over them, with its own opaque background.
    GameObject& preview = Child(panel, "CardPreview", {0, -60}, {900, 1100});
    auto& back = preview.AddComponent<Image>();
    back.spriteId = "ui/Panel";
    back.color = Color(1.0f, 0.96f, 0.88f, 1.0f);
    CardFace::Build(preview, "PreviewCard", {0, 200}, {360, 500}, false);
    AddText(Child(preview, "PreviewDescription", {0, -120}, {800, 80}), 44);
    AddText(Child(preview, "PreviewLevel", {0, -200}, {800, 60}), 36);
    TextButton(preview, "CardUpgradeButton", "UPGRADE", {-180, -360}, {320, 120}, Color(0.30f, 0.72f, 0.35f, 1));
    TextButton(preview, "PreviewCloseButton", "BACK", {180, -360}, {320, 120}, Color(0.55f, 0.45f, 0.38f, 1));
    preview.SetActive(false);
}

}  // namespace ok
