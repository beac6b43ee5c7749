#include "persistence/DocumentStore.h"

#include "persistence/DiskPersistentData.h"
#include "persistence/MemoryPersistentData.h"

namespace ok {
namespace {

// Process-lived on purpose: the mode outlives game sessions (the simulator ends and starts
// several in one run), so it is not reset with them.
std::shared_ptr<MemoryPersistentData>& MemoryDocuments() {
    static std::shared_ptr<MemoryPersistentData> documents;
    return documents;
}

}  // namespace

void DocumentStore::SetMode(Mode mode) {
    MemoryDocuments() = mode == Mode::Memory ? std::make_shared<MemoryPersistentData>() : nullptr;
}

DocumentStore::Mode DocumentStore::CurrentMode() { return MemoryDocuments() ? Mode::Memory : Mode::Disk; }

std::shared_ptr<IPersistentData> DocumentStore::Open() {
    if (const auto& memory = MemoryDocuments()) return memory;
    return std::make_shared<DiskPersistentData>();
}

}  // namespace ok
