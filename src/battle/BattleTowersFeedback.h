#pragma once
// What towers and bullets report, passed on to the sound library (statistics and challenges
// join when their managers exist).
#include "towers/ITowersFeedback.h"

namespace ok {

class BattleTowersFeedback final : public ITowersFeedback {
public:
    void PlaySound(std::string_view slot) override;
    int StartLoop(std::string_view slot) override;
    void StopLoop(int handle) override;
};

}  // namespace ok
