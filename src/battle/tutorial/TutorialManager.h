#pragma once
// Walks a new player through the first tower, the first wave and the first wave reward. One per
// battle scene, on a scene object; the rest of the game reaches it through Get() and moves it
// forward at fixed moments. Once done it never restarts.
#include <string_view>

#include "battle/tutorial/TutorialState.h"
#include "engine/Component.h"

namespace ok {

class Battle;
class TutorialPanel;
enum class TutorialPanelPosition;

class TutorialManager final : public Component {
public:
    static constexpr std::string_view StartText = "Tap an empty spot to buy a tower";
    static constexpr std::string_view WatchWaveText = "Don't let enemies get our secret recipe!";
    static constexpr std::string_view GetRewardText = "Get rewards after each wave";
    static constexpr std::string_view AnalyticsName = "Tutorial";

    // Whether the player has ever placed a tower, as the statistics remember it (across sold
    // towers and lost battles), held by the game session. Unset: only a tower standing in this
    // battle counts.
    using Query = bool (*)();
    static Query& firstTowerPlaced();

    // The manager of the scene being played; none outside a battle.
    static TutorialManager* Get();

    TutorialManager();
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Battle set-up, once its spots (and any saved towers) are in place. Only the first call counts.
    void Init(Battle& battle);
    void SetState(TutorialState state);
    [[nodiscard]] TutorialState GetCurrentState() const { return currentTutorialState; }
    [[nodiscard]] bool IsDone() const { return currentTutorialState == TutorialState::TUTORIAL_DONE; }
    void HidePanel();

    // --- The moments that move it ---
    // A tap on a spot without a tower, before the buy panel opens.
    void OnEmptyTowerSpotTapped();
    // The buy button of the buy panel.
    void OnTowerBought();
    // A cleared wave, one-based.
    void OnWaveCleared(int waveNumber);
    // The next-reward icon tapped.
    void OnNextRewardTapped();

    // --- What the battle asks ---
    // Taps on placed towers and on the recipe are ignored while the first wave is watched.
    [[nodiscard]] bool BlocksTowerAndRecipeTaps() const {
        return currentTutorialState == TutorialState::TUTURIAL_WATCH_WAVE_1_DEFEAT;
    }
    // The menu buttons (achievements, cards, world map, shop, fast forward, settings), the
    // special-event button, the away-earnings popup and taps on locked spots wait for the end.
    [[nodiscard]] bool ShowsMenus() const { return IsDone(); }
    [[nodiscard]] bool ShowsNextRewardButton() const {
        return IsDone() || currentTutorialState == TutorialState::TUTORIAL_GET_REWARD;
    }
    [[nodiscard]] bool FirstTowerEverPlaced() const;

    TutorialPanel* tutorialPanel = nullptr;
    bool initialized = false;
    TutorialState currentTutorialState = TutorialState::TUTORIAL_START;
    Battle* battle = nullptr;

private:
    void ConnectSeams();
    // reportCompletion: a finish from the reward step counts as the tutorial completed.
    void MoveTo(TutorialState state, bool reportCompletion);
    void ShowPanel(TutorialPanelPosition position, std::string_view text);
};

}  // namespace ok
