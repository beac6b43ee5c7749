/*
 * Decides at a new wave whether to open the ratings popup, using the best wave from the statistics
 * and the answers stored in the preferences. One manager is made on first use through Get, and it
 * answers false until a battle binds itself with Init.
 */
#include "battle/ReviewRequestManager.h"

#include <memory>

#include "battle/Battle.h"
#include "core/SessionSlot.h"
#include "engine/GameObject.h"
#include "meta/StatsManager.h"
#include "platform/Preferences.h"
#include "ui/Popup.h"
#include "ui/RatingsPopup.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

SessionSlot<ReviewRequestManager>& Slot() {
    static SessionSlot<ReviewRequestManager> slot;
    return slot;
}

}  // namespace

ReviewRequestManager& ReviewRequestManager::Get() {
    auto& held = *Slot();
    if (!held) held = std::make_unique<ReviewRequestManager>();
    return *held;
}

// Unlike Get, this does not create a manager.
ReviewRequestManager* ReviewRequestManager::Find() { return Slot().Find(); }

void ReviewRequestManager::Init(Battle& battle) { battle_ = &battle; }

void ReviewRequestManager::Forget(const Battle& battle) {
    // Only the bound battle can unbind, so an old battle that goes after a new one has called Init
    // leaves the new binding alone.
    if (battle_ == &battle) battle_ = nullptr;
}

bool ReviewRequestManager::CheckForRequestReview() {
    if (battle_ == nullptr) return false;
    const int highest = StatsManager::Get().GetStat(StatType::HighestWave);
    // The current wave must be just past the best one: with a best of 13, only wave 14 passes.
    if (highest + 1 != battle_->GetCurrentWave()) return false;
    const std::string_view dismissed = RatingsPopup::DismissedKey(highest);
    const Preferences& preferences = Preferences::Get();
    // An empty key means this best wave has no prompt.
    if (dismissed.empty() || preferences.GetInt(dismissed) != 0 || preferences.GetInt(RatingsPopup::RateGameKey) != 0) return false;
    Popup* popup = UIManager::Get().GetRatingsPopup();
    if (popup == nullptr) return false;
    popup->Show();
    return popup->IsVisible();
}

}  // namespace ok
