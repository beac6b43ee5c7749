#pragma once
// Developer options for measuring the game: `--stress N` keeps a battle busy with N living
// enemies and 15 towers on the world's spots, in the window or headless; `--report-timing`
// prints the wall-clock time at which the first frame was presented, so a script can time
// start-up from its own launch time, and then every five seconds how many frames were
// presented in them.
#include <cstddef>

#include "engine/ObjectRef.h"

namespace ok {
class Battle;
}

namespace ok::app {

class StressMode {
public:
    // The largest crowd --stress accepts.
    static constexpr int kMaxEnemies = 20000;

    StressMode(int enemies, bool reportFirstFrame) : enemies_(enemies), reportFirstFrame_(reportFirstFrame) {}

    bool Active() const { return enemies_ > 0; }
    // Once the battle scene is up: a late wave, the towers, pools as deep as the crowd.
    void Begin();
    // Before each engine tick: the crowd topped up, whoever nears the recipe taken out.
    void BeforeTick();
    // After each presented frame.
    void AfterFrame();

private:
    // The battle of the active scene, looked up again only when that scene is replaced.
    Battle* CurrentBattle();

    int enemies_ = 0;
    Ref<Battle> battle_;
    bool reportFirstFrame_ = false;
    bool begun_ = false;
    int ticks_ = 0;
    bool reported_ = false;
    std::size_t next_ = 0;
    long long windowStartNs_ = 0;
    long framesInWindow_ = 0;
};

}  // namespace ok::app
