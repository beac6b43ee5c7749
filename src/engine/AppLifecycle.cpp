/*
 * Keeps a paused flag and the last background time, and passes changes on to subscribers. Pause
 * drops a report that matches the stored flag; Quit has no such check and raises its event on
 * every call.
 */
#include "engine/AppLifecycle.h"

#include <cmath>

#include "core/Session.h"
#include "core/SessionValue.h"
#include "platform/Log.h"

namespace ok {

namespace {
// There is one event object per type E, so OnPause and OnQuit are separate only because their
// event types differ.
template <class E>
E& SessionEvent() {
    static E* event = [] {
        static E e;
        Session::Register(&e, [](void* target) { static_cast<E*>(target)->Clear(); });
        return &e;
    }();
    Session::Start();
    return *event;
}

struct State {
    bool paused = false;
    double lastBackground = 0.0;
};

State& Current() {
    static SessionValue<State> state;
    return *state;
}
}  // namespace

Event<bool>& AppLifecycle::OnPause() { return SessionEvent<Event<bool>>(); }

Event<>& AppLifecycle::OnQuit() { return SessionEvent<Event<>>(); }

void AppLifecycle::Pause(bool paused, double backgroundSeconds) {
    State& state = Current();
    if (state.paused == paused) return;
    // Stored before the event is raised, so a handler that asks Paused or LastBackgroundSeconds
    // gets the new values.
    state.paused = paused;
    if (!paused) state.lastBackground = std::isfinite(backgroundSeconds) && backgroundSeconds > 0.0 ? backgroundSeconds : 0.0;
    OnPause().Invoke(paused);
}

void AppLifecycle::Quit() {
    Log::Info("The app is quitting.");
    OnQuit().Invoke();
}

bool AppLifecycle::Paused() { return Current().paused; }

double AppLifecycle::LastBackgroundSeconds() { return Current().lastBackground; }

}  // namespace ok
