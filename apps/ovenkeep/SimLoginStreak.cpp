#include "SimLoginStreak.h"

#include "SimCards.h"
#include "SimHands.h"
#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "engine/GameObject.h"
#include "meta/LoginStreakManager.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/actions/PanelByName.h"

namespace ok::app {
namespace {

constexpr int kMostTries = 16;
constexpr int kAnswerFrames = 120;

Popup* Calendar() { return UIManager::Get().GetLoginStreakPanel(); }

// The tile the day offers next: the day's own, or the first day-7 reward not yet taken.
int NextIndex(const LoginStreakManager& streak) {
    if (!streak.IsDaySeven()) return -1;
    for (int k = 0; k < LoginStreakManager::DaySevenRewards; ++k) {
        if (!streak.CollectedToday(k)) return k;
    }
    return -1;
}

}  // namespace

int SimLoginStreak::Collect(Battle& battle, SimHands& hands) {
    const LoginStreakManager* streak = LoginStreakManager::Find();
    if (streak == nullptr) return 0;
    // The entry's day is judged on the time server's answer (the simulated one answers at once).
    for (int i = 0; i < kAnswerFrames && streak->WaitingForServer(); ++i) hands.Wait(1);
    const auto panel = PanelIndexNamed("LoginStreakPanel");
    if (!panel) return 0;
    Actions& actions = battle.GetActions();
    int taken = 0;
    for (int tries = 0; tries < kMostTries && streak->RewardWaiting(); ++tries) {
        if (SimCards::ChestShowing()) {
            SimCards::OpenChests(hands);
            continue;
        }
        const Popup* calendar = Calendar();
        if (calendar == nullptr) break;
        if (!calendar->IsOpen()) {
            if (!actions.Do(ActionKind::OpenPanel, {.value = *panel})) hands.Wait(1);
            hands.WaitForPanels();
            continue;
        }
        if (actions.Do(ActionKind::CollectLoginReward, {.value = NextIndex(*streak)})) ++taken;
        else hands.Wait(1);
        hands.WaitForPanels();
    }
    if (SimCards::ChestShowing()) SimCards::OpenChests(hands);
    // The calendar, and the challenges popup a chest goes back to, are closed again.
    for (const Popup* open : {Calendar(), UIManager::Get().GetChallengesPanel()}) {
        if (open == nullptr || !open->IsOpen()) continue;
        if (const auto index = PanelIndexOf(*open)) actions.Do(ActionKind::ClosePanel, {.value = *index});
        hands.WaitForPanels();
    }
    // Back to the battle only once nothing holds it any more.
    for (int i = 0; i < kAnswerFrames && UIManager::Get().UIShouldPauseGame(); ++i) hands.Wait(1);
    return taken;
}

}  // namespace ok::app
