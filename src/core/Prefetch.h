#pragma once
// Asks the memory for an object some iterations before a loop reaches it. A big crowd's enemies
// lie scattered over the heap; stepping them one after another waits on the memory for each,
// while a few requests in flight ahead hide most of that wait. A hint only: it changes no value.
#include <cstddef>

namespace ok {

// The first `bytes` of the object at p (nothing for null).
inline void Prefetch(const void* p, std::size_t bytes = 64) {
    if (p == nullptr) return;
    const char* at = static_cast<const char*>(p);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

}  // namespace ok
