#pragma once
// Every heap allocation of this test program is counted (the replacement operators live in
// AllocationCounter.cpp).
namespace ok::test {

long AllocationCount();
// Prints a backtrace of the next few allocations to stderr (finding who allocates).
void TraceAllocations(int count);

}  // namespace ok::test
