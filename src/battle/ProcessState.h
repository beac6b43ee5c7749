#pragma once
// Puts every process-wide service of the game back to its start-up state: what a restart of
// the app does to memory (the data folder stays). Used by "restart" in scripts, tests and tools.
namespace ok {

void ResetProcessState();

}  // namespace ok
