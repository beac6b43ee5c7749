#pragma once
// The running game session as the lower layers see it. Each layer keeps what a session holds for
// it beside its own classes (a SessionSlot for a service, a SessionValue for a hook, a binding or
// a flag), so the layer is built and tested without the game; the game session ends them as one.
//
// The first use of any slot or value in a process, or after an end, starts a session.
namespace ok {

class Session {
public:
    using ResetFn = void (*)(void* target);

    [[nodiscard]] static bool Running();
    static void Start();
    // `reset` puts `target` back to its start-up state when a session ends; kept for the
    // process (slots and values register once, on their first use).
    static void Register(void* target, ResetFn reset);
    // Every registered slot and value back to its start-up state, newest first; the next use
    // starts a fresh session.
    static void End();
};

}  // namespace ok
