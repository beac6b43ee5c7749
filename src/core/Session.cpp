#include "core/Session.h"

#include <cstddef>
#include <vector>

namespace ok {
namespace {

struct Entry {
    void* target;
    Session::ResetFn reset;
};

bool running = false;

// Never destroyed by the process exit: values may still register while other statics go.
std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

}  // namespace

bool Session::Running() { return running; }

void Session::Start() { running = true; }

void Session::Register(void* target, ResetFn reset) { Entries().push_back({target, reset}); }

void Session::End() {
    // By index: a service's destructor may use a value for the first time, which registers it.
    std::vector<Entry>& entries = Entries();
    for (std::size_t i = entries.size(); i-- > 0;) entries[i].reset(entries[i].target);
    running = false;
}

}  // namespace ok
