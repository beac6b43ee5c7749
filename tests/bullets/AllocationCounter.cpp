/*
 * Replaces the program's global new and delete operators so that each allocation made through them
 * is counted, and a requested number of them also print their call stack. Under the address
 * sanitizer the operators are left alone and the query functions become stubs, so a count of 0
 * means something only when AllocationCountingAvailable returns true.
 */
#include "bullets/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)
#define OK_COUNT_ALLOCATIONS 0
#else
#define OK_COUNT_ALLOCATIONS 1
#endif

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if OK_COUNT_ALLOCATIONS
namespace {
std::atomic<long> gAllocations{0};
std::atomic<int> gToTrace{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gToTrace.load(std::memory_order_relaxed) > 0) {
        gToTrace.fetch_sub(1);
        // With 3 requested, keep is 2; the counter stays at 0 during the trace, so nested
        // allocations are counted but not traced.
        const int keep = gToTrace.exchange(0);  // the trace itself may allocate
        void* frames[24];
        const int n = backtrace(frames, 24);
        backtrace_symbols_fd(frames, n, 2);
        (void)!write(2, "----\n", 5);
        gToTrace.store(keep);
    }
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace ok::test {
bool AllocationCountingAvailable() { return true; }
long AllocationCount() { return gAllocations.load(); }
void TraceAllocations(int count) { gToTrace.store(count); }
}  // namespace ok::test

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#else
namespace ok::test {
bool AllocationCountingAvailable() { return false; }
long AllocationCount() { return 0; }
void TraceAllocations(int) {}
}  // namespace ok::test
#endif
