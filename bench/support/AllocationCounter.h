#pragma once
// Counts heap allocations made through the global operator new (this file's .cpp replaces it in
// every benchmark program), so a benchmark can report allocations per frame.
#include <cstddef>
#include <cstdint>

namespace ok::bench {

std::uint64_t AllocationCount();
// Debugging aid: while armed, every allocation calls AllocationWhileArmed (break on it in gdb).
void ArmAllocationTrap(bool armed);
void AllocationWhileArmed(std::size_t size);

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    [[nodiscard]] std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace ok::bench
