/*
 * Steps a new player from the first tower tap to the first wave reward, showing or hiding one
 * panel on the way. Init connects function pointers through which tower spots and the interface
 * ask about the current step, then either finishes at once for a player who has placed a tower or
 * opens the first step. After that the battle's events move it on through MoveTo, which refuses to
 * leave the finished state. The current manager is kept in a session value, and the newest one
 * made holds it.
 */
#include "battle/tutorial/TutorialManager.h"

#include "core/SessionValue.h"

#include "battle/Battle.h"
#include "battle/tutorial/TutorialPanel.h"
#include <string>

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "ui/UiTutorial.h"

namespace ok {
namespace {
TutorialManager*& Current() {
    static SessionValue<TutorialManager*> value{nullptr};
    return *value;
}

// The state field starts out as TUTORIAL_START, so without the initialized check a manager that
// Init hasn't reached would already answer yes.
bool IsTutorialStart() {
    const TutorialManager* tutorial = TutorialManager::Get();
    return tutorial != nullptr && tutorial->initialized &&
           tutorial->GetCurrentState() == TutorialState::TUTORIAL_START;
}

bool IsForcingFirstBuy() {
    const TutorialManager* tutorial = TutorialManager::Get();
    return tutorial != nullptr && tutorial->GetCurrentState() == TutorialState::TUTORIAL_FORCE_BUY_CHIPCANNON;
}

// OnTowerBought checks the step itself, so a call outside the forced purchase changes nothing.
void ForcedBuyDone() {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->OnTowerBought();
}
}  // namespace

TutorialManager::Query& TutorialManager::firstTowerPlaced() {
    static SessionValue<Query> value{nullptr};
    return *value;
}

TutorialManager* TutorialManager::Get() { return Current(); }

// The newest manager is the scene's: a scene being torn down never takes it back.
TutorialManager::TutorialManager() { Current() = this; }

TutorialManager::~TutorialManager() {
    // If a newer scene's manager has taken over, the hooks now serve that one and must be left
    // alone.
    if (!Session::Running() || Current() != this) return;
    Current() = nullptr;
    TowerSpot::isTutorialStart() = nullptr;
    UiTutorial::Reset();
}

void TutorialManager::Init(Battle& owner) {
    if (initialized) return;
    // Needed before FirstTowerEverPlaced, which searches this battle's spots for a standing tower.
    battle = &owner;
    Current() = this;
    ConnectSeams();
    // Set before the spots are updated below, since IsTutorialStart answers false until then.
    initialized = true;
    if (FirstTowerEverPlaced()) {
        SetState(TutorialState::TUTORIAL_DONE);
        return;
    }
    SetState(TutorialState::TUTORIAL_START);
    // The spots were opened before the tutorial answered; its first step keeps the two spots it
    // opens later closed (and hidden) until the player taps an open one.
    if (TowerSpotManager* spots = battle->GetTowerSpotManager()) {
        spots->UnlockTowerSpotsUpToWave(battle->GetHighestWaveIndex() + 1, true);
    }
}

void TutorialManager::ConnectSeams() {
    TowerSpot::isTutorialStart() = &IsTutorialStart;
    UiTutorial::isForcingFirstBuy() = &IsForcingFirstBuy;
    UiTutorial::onForcedBuyDone() = &ForcedBuyDone;
}

void TutorialManager::SetState(TutorialState state) { MoveTo(state, true); }

void TutorialManager::MoveTo(TutorialState state, bool reportCompletion) {
    const TutorialState previous = currentTutorialState;
    // Finished is final: a late wave or reward event can't bring the panel back.
    if (previous == TutorialState::TUTORIAL_DONE) return;
    switch (state) {
        case TutorialState::TUTORIAL_START:
            ShowPanel(TutorialPanelPosition::Top, StartText);
            break;
        case TutorialState::TUTORIAL_FORCE_BUY_CHIPCANNON:
            HidePanel();
            // Still in the first step here, so spots 2 and 3 read unlock wave 2 and open.
            if (battle != nullptr && battle->GetTowerSpotManager() != nullptr) {
                battle->GetTowerSpotManager()->UnlockTowerSpotsUpToWave(2, false);
            }
            break;
        case TutorialState::TUTURIAL_WATCH_WAVE_1_DEFEAT:
            ShowPanel(TutorialPanelPosition::Bottom, WatchWaveText);
            break;
        case TutorialState::TUTORIAL_GET_REWARD:
            ShowPanel(TutorialPanelPosition::Top, GetRewardText);
            break;
        case TutorialState::TUTORIAL_DONE:
            HidePanel();
            // Only a finish from the reward step is reported. A returning player, whom Init sends
            // straight from the start to done, isn't counted as completing the tutorial.
            if (reportCompletion && previous == TutorialState::TUTORIAL_GET_REWARD) {
                Analytics::Get().NewProgressionEvent(ProgressionStatus::Complete, AnalyticsName);
            }
            break;
        default:
            Log::Warning("Unknown tutorial state " + std::to_string(static_cast<int>(state)));
            // An unknown value leaves both the state and the panel as they were.
            return;
    }
    // Written last because the steps above rely on the old state while they run, above all the
    // unlocking of spots.
    currentTutorialState = state;
}

void TutorialManager::HidePanel() {
    if (tutorialPanel != nullptr) tutorialPanel->Hide();
}

void TutorialManager::ShowPanel(TutorialPanelPosition position, std::string_view text) {
    if (tutorialPanel == nullptr) return;
    tutorialPanel->SetText(text);
    tutorialPanel->Show(position);
}

// Called before the buy panel opens. In the first step it starts the forced purchase; in the watch
// and reward steps it only hides the text and the step stays the same.
void TutorialManager::OnEmptyTowerSpotTapped() {
    switch (currentTutorialState) {
        case TutorialState::TUTORIAL_START:
            if (!FirstTowerEverPlaced()) SetState(TutorialState::TUTORIAL_FORCE_BUY_CHIPCANNON);
            break;
        case TutorialState::TUTORIAL_GET_REWARD:
        case TutorialState::TUTURIAL_WATCH_WAVE_1_DEFEAT:
            HidePanel();
            break;
        default:
            break;
    }
}

void TutorialManager::OnTowerBought() {
    if (currentTutorialState == TutorialState::TUTORIAL_FORCE_BUY_CHIPCANNON) {
        SetState(TutorialState::TUTURIAL_WATCH_WAVE_1_DEFEAT);
    }
}

void TutorialManager::OnWaveCleared(int waveNumber) {
    if (waveNumber == 1) {
        // Taken from whatever unfinished step the tutorial is in, so clearing wave 1 leads to the
        // reward step even if the watch step was never reached.
        SetState(TutorialState::TUTORIAL_GET_REWARD);
    } else if (waveNumber >= 2) {
        // Finished by playing on, not by collecting the reward: not a completion. A skipped
        // wave 2 still ends it.
        MoveTo(TutorialState::TUTORIAL_DONE, false);
    }
}

void TutorialManager::OnNextRewardTapped() {
    // The step check keeps a reward tap at any other time from ending the tutorial early.
    if (currentTutorialState == TutorialState::TUTORIAL_GET_REWARD) SetState(TutorialState::TUTORIAL_DONE);
}

// The session's query is asked first, as it can remember towers that no longer stand. If it is
// unset or says no, one occupied spot in this battle is enough; with no battle or spot manager the
// answer is false.
bool TutorialManager::FirstTowerEverPlaced() const {
    if (const Query placed = firstTowerPlaced(); placed != nullptr && placed()) return true;
    if (battle == nullptr || battle->GetTowerSpotManager() == nullptr) return false;
    for (const TowerSpot* spot : battle->GetTowerSpotManager()->GetTowerSpots()) {
        if (spot != nullptr && !spot->IsAvailable()) return true;
    }
    return false;
}

}  // namespace ok
