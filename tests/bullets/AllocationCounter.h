#pragma once
// Every heap allocation of this test program is counted (the replacement operators live in
// AllocationCounter.cpp).
namespace ok::test {

// False under the address sanitizer, which owns the allocation operators itself.
bool AllocationCountingAvailable();
long AllocationCount();
// Prints a backtrace of the next few allocations to stderr (finding who allocates).
void TraceAllocations(int count);

}  // namespace ok::test
