#pragma once
// What the challenges popup's actions act on: the popup while it is open.
#include "ui/challenges/ChallengesPanel.h"

namespace ok {

// The challenges popup while it is open; null otherwise.
inline ChallengesPanel* OpenChallengesPanel() {
    ChallengesPanel* panel = ChallengesPanel::Find();
    return panel != nullptr && panel->IsOpen() ? panel : nullptr;
}

}  // namespace ok
