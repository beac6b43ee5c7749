#pragma once
// A hook, binding or flag that lives as long as the game session: set during a session, back
// to its start-up value when the session ends. Kept as a function-local static beside its class.
#include <utility>

#include "core/Session.h"

namespace ok {

template <class T>
class SessionValue {
public:
    explicit SessionValue(T initial = T{}) : initial_(initial), value_(std::move(initial)) {
        Session::Register(this, [](void* target) {
            auto* self = static_cast<SessionValue*>(target);
            self->value_ = self->initial_;
        });
    }
    SessionValue(const SessionValue&) = delete;
    SessionValue& operator=(const SessionValue&) = delete;

    T& operator*() {
        Session::Start();
        return value_;
    }
    // Reading does not start a session (a destructor asking after an end must not start one).
    [[nodiscard]] const T& Peek() const { return value_; }

private:
    T initial_;
    T value_;
};

}  // namespace ok
