/*
 * Fills four keys of the caller's state object from the battle and from the panels the UIManager
 * singleton holds at that moment. AddAwayState is the entry point and gives each key its value
 * through a helper or a direct read of the battle. An absent panel shortens or nulls its own
 * entry, and the rest of the dump still gets built.
 */
#include "AwayStateJson.h"

#include "battle/AdsManager.h"
#include "battle/Battle.h"
#include "battle/away/IdleBonusManager.h"
#include "engine/GameObject.h"
#include "meta/WorldSetup.h"
#include "platform/RewardedAds.h"
#include "ui/UIManager.h"
#include "ui/panels/FastForwardPopup.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok::app {

using nlohmann::json;

namespace {

json IdleBonus(const Battle& b) {
    const auto* panel = dynamic_cast<const IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel());
    // Stays null when the current world has no entry, which keeps that case distinct from a stored
    // timestamp of 0.
    json counter = nullptr;
    if (const IdleBonusDataV2::World* entry = b.GetIdleBonus().FindWorldData(WorldSetup::WorldIndex())) {
        counter = entry->idle_start_timestamp;
    }
    json out{{"pending", b.IdleBonusPending()}, {"counter", counter}};
    // The cast gives null for a missing panel and for one of another type; either way the two
    // battle-side fields are still reported.
    if (panel == nullptr) return out;
    out.update({{"visible", panel->IsVisible()},
                {"base_reward", panel->BaseReward()},
                {"total", panel->TotalReward()},
                {"label", panel->RewardLabel()},
                {"ad_watched", panel->AdWatched()},
                {"ad_panel", panel->AdPanelShown()},
                {"counting_up", panel->Animating()},
                {"waves", panel->WavesProgressed()},
                {"height", panel->Height()}});
    return out;
}

json FastForwardPanel() {
    const auto* popup = dynamic_cast<const FastForwardPopup*>(UIManager::Get().GetFastForwardPopup());
    // Nothing here comes from the battle, so without the popup the whole entry is null.
    if (popup == nullptr) return nullptr;
    return {{"visible", popup->IsVisible()},
            {"status", popup->StatusText()},
            {"skip_shown", popup->SkipWaveShown()},
            {"skip_usable", popup->SkipWaveUsable()}};
}

json Adverts(const Battle& b) {
    const AdsManager& ads = b.GetAds();
    const auto showing = ads.ShowingPlacement();
    json ready = json::object();
    for (std::string_view p : {AdsManager::retryPlacementId, AdsManager::idleBonusPlacementId}) {
        ready[std::string(p)] = ads.IsAdReady(p);
    }
    // Both branches are wrapped in json because the conditional operator needs one common type.
    return {{"showing", showing ? json(*showing) : json(nullptr)}, {"ready", ready}};
}

}  // namespace

// Existing values under these four keys are replaced and other keys are left alone. The state must
// be an object or null, since indexing any other JSON type by a string key throws.
void AddAwayState(json& state, const Battle& battle) {
    state["idle_bonus"] = IdleBonus(battle);
    state["fast_forward_timer"] = battle.GetFastForward().GetFastForwardTime();
    state["fast_forward_popup"] = FastForwardPanel();
    state["adverts"] = Adverts(battle);
}

}  // namespace ok::app
