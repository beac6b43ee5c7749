/*
 * Reports achievements and challenges as two separate JSON objects. The goals come from their
 * managers and are keyed by title through Key(), while the badge, the popup and the reset timer
 * are read from the active scene and the challenges panel, and become false or null when those are
 * missing.
 */
#include "GoalsStateJson.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "time/timers/EventTimerClaim.h"
#include "ui/challenges/ChallengesPanel.h"

namespace ok::app {

using json = nlohmann::json;

namespace {

// A title as a state path can name it: "Bronze Survivor" is Bronze_Survivor.
std::string Key(std::string title) {
    // The title is a copy, so the manager's own text keeps its spaces.
    std::replace(title.begin(), title.end(), ' ', '_');
    return title;
}

}  // namespace

json AchievementsState() {
    json list = json::object();
    for (const AchievementManager::Achievement& a : AchievementManager::Get().Achievements()) {
        list[Key(a.title)] = {{"progress", a.currentProgression}, {"goal", a.maxProgression}, {"unlocked", a.unlocked}, {"reward", a.reward}};
    }
    // The HUD button's badge as drawn (it also lights for the login streak's waiting day).
    const Scene* scene = SceneManager::Get().ActiveScene();
    const GameObject* badge = scene != nullptr ? scene->Find("AchievementsBadge") : nullptr;
    // "claimable" is the manager's answer and "badge" what the scene object says, so the two can
    // differ. ActiveSelf is the badge's own switch and ignores hidden parents.
    return {{"list", list},
            {"claimable", AchievementManager::Get().AnyUnlocked()},
            {"badge", badge != nullptr && badge->ActiveSelf()}};
}

json ChallengesState() {
    const ChallengesManager& challenges = ChallengesManager::Get();
    json list = json::object();
    for (const ChallengesManager::Challenge& c : challenges.Challenges()) {
        list[Key(c.title)] = {{"progress", c.currentProgression}, {"goal", c.maxProgression}, {"unlocked", c.unlocked}, {"claimed", c.claimed}};
    }
    json state = {{"list", list}, {"claimed", challenges.ClaimedCount()}, {"claimable", challenges.AnyClaimable()}};
    const ChallengesPanel* panel = ChallengesPanel::Find();
    // A claim can be non-null only if the panel is, so the check on `claim` further down also
    // covers the `panel->` calls after it.
    const EventTimerClaim* claim = panel != nullptr ? panel->TimerClaim() : nullptr;
    if (panel != nullptr) {
        const GameObject* overall = panel->GetGameObject().Find("ChallengesContent/OverallProgressBar/OverallProgressText");
        const Text* text = overall != nullptr ? overall->GetComponent<Text>() : nullptr;
        state["popup"] = {{"open", panel->IsOpen()},
                          {"tab", static_cast<int>(panel->ActiveTab())},
                          {"overall", text != nullptr ? json(text->value) : json(nullptr)}};
    } else {
        state["popup"] = nullptr;
    }
    if (claim == nullptr) {
        state["timer"] = nullptr;
        return state;
    }
    // The cast to whole seconds drops the fraction: 59.9 seconds left reads as 59.
    state["timer"] = {
        {"time_left", std::chrono::duration_cast<std::chrono::seconds>(claim->Timer().GetTimeLeft()).count()},
        {"label", panel->TimeLeftText()},
        {"refreshed", panel->ChallengesRefreshed()},
        {"in_flight", claim->InFlight()},
        {"retry_in", claim->RetryIn()},
    };
    return state;
}

}  // namespace ok::app
