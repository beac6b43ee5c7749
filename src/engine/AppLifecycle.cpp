#include "engine/AppLifecycle.h"

#include <cmath>

#include "core/SessionValue.h"

namespace ok {
namespace {

struct State {
    bool paused = false;
    double lastBackground = 0.0;
};

State& Current() {
    static SessionValue<State> state;
    return *state;
}

}  // namespace

Event<bool>& AppLifecycle::OnApplicationPause() {
    static Event<bool> event;
    return event;
}

Event<>& AppLifecycle::OnApplicationQuit() {
    static Event<> event;
    return event;
}

void AppLifecycle::Pause(bool paused, double backgroundSeconds) {
    State& state = Current();
    if (state.paused == paused) return;
    state.paused = paused;
    if (!paused) state.lastBackground = std::isfinite(backgroundSeconds) && backgroundSeconds > 0.0 ? backgroundSeconds : 0.0;
    OnApplicationPause().Invoke(paused);
}

void AppLifecycle::Quit() { OnApplicationQuit().Invoke(); }

bool AppLifecycle::Paused() { return Current().paused; }

double AppLifecycle::LastBackgroundSeconds() { return Current().lastBackground; }

}  // namespace ok
