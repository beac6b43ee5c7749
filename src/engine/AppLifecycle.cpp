#include "engine/AppLifecycle.h"

#include "core/Session.h"
#include "platform/Log.h"

namespace ok {

namespace {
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
}  // namespace

Event<bool>& AppLifecycle::OnPause() { return SessionEvent<Event<bool>>(); }

Event<>& AppLifecycle::OnQuit() { return SessionEvent<Event<>>(); }

void AppLifecycle::Quit() {
    Log::Info("The app is quitting.");
    OnQuit().Invoke();
}

}  // namespace ok
