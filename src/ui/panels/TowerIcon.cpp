/*
 * Fills in one icon of a tower list and keeps its colours in step with its lock and opacity. Awake
 * looks up the parts by name; a part that is not found stays null, and the later calls skip it.
 * The black-and-white flag and the opacity are the shared state: each setter stores its own value
 * and lets ApplyLook recolour the pictures and the glow from both.
 */
#include "ui/panels/TowerIcon.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "towers/TowerKinds.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

Image* ImageOf(GameObject* o) { return o != nullptr ? o->GetComponent<Image>() : nullptr; }

}  // namespace

void TowerIcon::Awake(TowerType type) {
    towerType = type;
    GameObject& o = GetGameObject();
    glowImage = o.Find("Glow");
    starburst = o.Find("Starburst");
    icon = o.Find("Icon");
    goldIcon = o.Find("GoldIcon");
    lockImage = o.Find("Lock");
    numTowersLeftIcon = o.Find("Badge");
    if (GameObject* count = o.Find("Badge/Count")) numTowersLeft = count->GetComponent<Text>();
    progressBar = o.Find("ProgressBar");
    if (GameObject* fill = o.Find("ProgressBar/Fill")) progressBarFill = fill->GetComponent<Image>();
    if (GameObject* text = o.Find("ProgressBar/ProgressText")) progressBarText = text->GetComponent<Text>();
    const std::string_view sprite = TowerKindOf(type).artId;
    if (Image* i = ImageOf(icon)) i->spriteId = sprite;
    if (Image* i = ImageOf(goldIcon)) i->spriteId = sprite;
    if (starburst != nullptr) starburst->SetActive(false);
    // The lock is hidden here whatever blackAndWhite_ holds, so SetBlackAndWhite has to come after
    // Awake for the lock to show.
    if (lockImage != nullptr) lockImage->SetActive(false);
    ApplyLook();
}

void TowerIcon::IconUpdate() {
    if (goldIcon != nullptr) goldIcon->SetActive(false);
    if (icon != nullptr) icon->SetActive(true);
}

Button* TowerIcon::GetButton() const { return GetGameObject().GetComponent<Button>(); }

void TowerIcon::SetBlackAndWhite(bool on) {
    blackAndWhite_ = on;
    if (lockImage != nullptr) lockImage->SetActive(on);
    ApplyLook();
}

void TowerIcon::SetOpacity(float alpha) {
    opacity_ = alpha;
    ApplyLook();
}

// Works from both stored fields each time, so the setters may be called in either order: a locked
// icon set to opacity 0.5 stays in its locked colours and only its alpha drops to 0.5.
void TowerIcon::ApplyLook() {
    const Color picture = blackAndWhite_ ? UiStyle::BlackAndWhite : Color::White();
    if (Image* i = ImageOf(icon)) i->color = picture.WithAlpha(opacity_);
    if (Image* i = ImageOf(goldIcon)) i->color = (blackAndWhite_ ? UiStyle::BlackAndWhite : Color(1.0f, 0.85f, 0.3f)).WithAlpha(opacity_);
    if (Image* i = ImageOf(glowImage)) {
        const Color glow = blackAndWhite_ ? Color(0.7f, 0.7f, 0.7f) : Color(1.0f, 0.93f, 0.7f);
        i->color = glow.WithAlpha(opacity_);
    }
}

}  // namespace ok
