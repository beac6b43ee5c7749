/*
 * Replaces global operator new and delete for the program it is linked into, so that heap requests
 * can be counted. The replaced forms of new meet in Allocate, which raises one shared counter,
 * calls the trap function while the flag is armed, and takes memory from the C heap. The counter
 * is never reset, so a caller compares two readings.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ok::bench {
void AllocationWhileArmed(std::size_t size);
}

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_armed{false};

void* Allocate(std::size_t size, std::size_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_armed.load(std::memory_order_relaxed)) ok::bench::AllocationWhileArmed(size);
    // malloc may answer a zero size with null, which would be mistaken for a failure below.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace ok::bench {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void ArmAllocationTrap(bool armed) { g_armed.store(armed, std::memory_order_relaxed); }
// The noinline attribute and the empty asm keep this a real call on which a breakpoint can stop.
__attribute__((noinline)) void AllocationWhileArmed(std::size_t size) { asm volatile("" ::"r"(size)); }
}  // namespace ok::bench

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
// free suits memory from both malloc and aligned_alloc, so every delete can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
