#pragma once
// The player's hands on one battle: every panel, the HUD, the scripts, the simulator's bots and
// the tests act through here. Do() checks, applies and tells the journal; Check() alone is what
// a panel's enabled state and a script's error text read. Made by the battle, dies with it.
#include <array>
#include <memory>

#include "ui/actions/ActionKind.h"
#include "ui/actions/IPlayerAction.h"

namespace ok {

class Battle;

// Hears every applied action (the journal of a recorded run).
class IActionRecorder {
public:
    virtual ~IActionRecorder() = default;
    virtual void Record(ActionKind kind, const ActionArgs& args) = 0;
};

class Actions {
public:
    explicit Actions(Battle& battle);
    ~Actions();
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;

    [[nodiscard]] ActionCheck Check(ActionKind kind, const ActionArgs& args = {}) const;
    // Applies the action when Check allows it; returns Check's answer either way.
    ActionCheck Do(ActionKind kind, const ActionArgs& args = {});

    // The journal of the process (none when nothing records). Actions done inside another
    // action's Apply are part of it and are not written on their own.
    static void SetRecorder(IActionRecorder* recorder);

    // Routes the shared panels' player-facing buttons (closing, the settings' switches, the
    // reward popup's continue) through this battle's actions; once its panels are built.
    void BindPanels();
    // The chest opening's taps and the cards panel's buttons.
    void BindCardPanels();

private:
    std::array<std::unique_ptr<IPlayerAction>, kActionKinds.size()> actions_;
    int depth_ = 0;
    // The panels' handlers outlive this registry when the scene goes; they check it is alive.
    std::shared_ptr<Actions*> self_;
};

}  // namespace ok
