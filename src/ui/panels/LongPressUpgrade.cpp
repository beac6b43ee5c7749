/*
 * Turns a held button into repeated calls of the panel's upgrade event. Bind hooks the press and
 * the release; the press upgrades at once, and Tick, fed with real frame time, picks a band from
 * the time held and upgrades again when that band's accumulator passes its interval.
 * ConsumeReleaseClick lets a caller tell the click that follows a release from other clicks.
 */
#include "ui/panels/LongPressUpgrade.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UiSound.h"

namespace ok {

void LongPressUpgrade::Bind(UpgradeSellTower& panel) {
    upgradeSellTower = &panel;
    if (auto* button = GetGameObject().GetComponent<Button>()) {
        button->OnPointerDown.Add([this] { OnPointerDown(); });
        button->OnPointerUp.Add([this] { OnPointerUp(); });
    }
}

void LongPressUpgrade::OnPointerDown() {
    buttonPressed = true;
    if (upgradeSellTower != nullptr) upgradeSellTower->UIEvent_UpgradeButton();
    PlaySound(0.0f);
}

void LongPressUpgrade::OnPointerUp() {
    pointerUpFrame = Time::FrameCount();
    releasePending = true;
    Reset();
}

// The flag is dropped on each call, even when the frame does not match, so a release accounts for
// one click at most.
bool LongPressUpgrade::ConsumeReleaseClick() {
    const bool fromRelease = releasePending && pointerUpFrame == Time::FrameCount();
    releasePending = false;
    return fromRelease;
}

void LongPressUpgrade::Reset() {
    buttonPressed = false;
    buttonDownTime = 0.0f;
}

float& LongPressUpgrade::Accumulator(std::size_t band) {
    switch (band) {
        case 0: return continuousTime;
        case 1: return fastContinuousTime;
        case 2: return superFastContinuousTime;
        case 3: return ultraFastContinuousTime;
        default: return megaFastContinuousTime;
    }
}

void LongPressUpgrade::Tick(float realDt) {
    if (!buttonPressed) return;
    buttonDownTime += realDt;
    if (buttonDownTime < kHoldDelay) return;
    // Held for 2.5 s gives band 1, an interval of 0.1 s; the size check stops the search at the
    // last band.
    std::size_t band = 0;
    while (band + 1 < kBands.size() && buttonDownTime >= kBands[band].until) ++band;
    float& accumulator = Accumulator(band);
    accumulator += realDt;
    if (accumulator > kBands[band].interval) {
        if (upgradeSellTower != nullptr) upgradeSellTower->UIEvent_UpgradeButton();
        PlaySound(kBands[band].soundLimit);
        // Zeroed, not reduced by the interval, so surplus time is dropped and one tick upgrades
        // once at most.
        accumulator = 0.0f;
    }
}

void LongPressUpgrade::PlaySound(float limit) {
    const double now = Time::UnscaledTime();
    if (now - lastChaChingSoundPlayTime < static_cast<double>(limit)) return;
    if (upgradeSellTower == nullptr || !upgradeSellTower->UpgradeButtonEnabled()) return;
    UiSound::Play("PurchaseSound");
    lastChaChingSoundPlayTime = now;
}

}  // namespace ok
