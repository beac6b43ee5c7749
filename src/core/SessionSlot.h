#pragma once
// A process-wide service's place in the game session: empty until the service is made (on first
// use, or by whoever installs one), destroyed when the session ends. Kept as a function-local
// static beside the service's class. The holder is never destroyed by the process exit: a
// service still alive then would go down against statics that may already be gone.
#include <memory>

#include "core/Session.h"

namespace ok {

template <class T>
class SessionSlot {
public:
    SessionSlot() {
        Session::Register(this, [](void* target) { static_cast<SessionSlot*>(target)->holder_->reset(); });
    }
    SessionSlot(const SessionSlot&) = delete;
    SessionSlot& operator=(const SessionSlot&) = delete;

    // The holder, for making, replacing or dropping the service; using it starts a session.
    std::unique_ptr<T>& operator*() {
        Session::Start();
        return *holder_;
    }
    // The service if the running session has one; asking makes none and starts nothing.
    [[nodiscard]] T* Find() const { return Session::Running() ? holder_->get() : nullptr; }

private:
    std::unique_ptr<T>* holder_ = new std::unique_ptr<T>();
};

}  // namespace ok
