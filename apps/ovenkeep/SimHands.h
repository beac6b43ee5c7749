#pragma once
// The simulator's hands: everything a bot does goes through the taps and buttons a player uses
// (tap a spot, pick a tower in the buy panel, press buy or upgrade, answer the lose panel), so the
// simulated game is the one a player gets, panels, pauses and refusals included.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/Types.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace ok {
class Battle;
class Button;
class TowerSpot;
}  // namespace ok

namespace ok::app {

class SimHands {
public:
    // tick runs one frame of the game (and whatever the caller keeps count of).
    SimHands(Battle& battle, std::function<void()> tick) : battle_(battle), tick_(std::move(tick)) {}

    // Opens the buy panel on an empty spot, picks the kind and buys it; true when it stands.
    bool Buy(TowerSpot& spot, TowerType kind);
    // Opens the buy panel on an empty spot and unlocks a kind with its puzzle pieces, or with
    // rainbow cookies when allowed and the pieces are missing; true when the kind became buyable.
    bool Unlock(TowerSpot& spot, TowerType kind, bool rainbowCookiesAllowed);
    // Opens the tower's panel and presses upgrade once; true when the level rose.
    bool Upgrade(TowerSpot& spot);
    // The lose panel's checkpoint or retry button; true when the battle went on.
    bool AnswerLoss(bool fallBackToCheckpoint);
    // Confirms the reward popup a new wave put up (once its lock has run out) and claims the
    // reward waiting on the progress bar; returns how many it took.
    int TakeRewards();
    // The rating prompt of a new best wave, closed unanswered; false when it could not be yet.
    bool CloseRatingPrompt();
    // Taps where nothing is (what closes a panel by tapping outside it).
    void TapEmptyGround();
    // Presses the button of that name ("Panel/Name" narrows it), waiting a little for it to be
    // pressable; true when it was pressed.
    bool Press(std::string_view buttonName);
    // A player waits for a panel's animation before tapping into it.
    void WaitForPanels();
    // A button by name, as a player presses it, and frames waited (for the card helpers).
    bool PressButton(std::string_view buttonName) { return Press(buttonName); }
    void Wait(int frames) { Frames(frames); }

private:
    bool Press(Button* button);
    bool TapWorld(Vec2 world);
    // Taps the spot and waits for the panel it opens.
    bool TapSpot(const TowerSpot& spot);
    // Opens the buy panel on an empty open spot and highlights the kind.
    bool PickInBuyPanel(TowerSpot& spot, TowerType kind);
    bool AnyPopupOpen() const;
    // The progress bar's claim button of the scene played (found again after a reload).
    Button* NextRewardButton();
    // The button a name picks, as Hands::FindButton does, from the buttons of that name held
    // since the last look; the scene is searched again only when none of them can be pressed.
    Button* HeldButton(std::string_view buttonName);
    // A point where a tap lands on nothing: one that did before, or the nearest to the middle.
    std::optional<Vec2> EmptyPoint();
    void Frames(int n);

    Battle& battle_;
    std::function<void()> tick_;
    Ref<Button> nextReward_;
    // Searching the scene by name at every press was the largest cost of the bots' own.
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Ref<Button>>, StringHash, std::equal_to<>> held_;
    std::vector<Button*> found_;
    // The last points a tap outside the panels landed on (each panel leaves other ground free),
    // newest first, tried before a search from the middle of the screen.
    std::vector<Vec2> emptyPoints_;
};

}  // namespace ok::app
