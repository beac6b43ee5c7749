#include "GameWindow.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace ok::app {
namespace {

// Only ever the module beside the program itself: never one found through the library search
// path, the working folder or the environment, so nothing else can be slipped in as the window.
std::filesystem::path ModulePath() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path() / kWindowModuleFile;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Load() {
    const std::filesystem::path path = ModulePath();
    if (path.empty()) {
        Log::Error("The window module could not be found: the program's own path is unknown.");
        return nullptr;
    }
    // Kept loaded for the rest of the process: the sound card's callbacks and the graphics
    // libraries' exit handlers may still point into it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        Log::Error("The window module " + path.string() + " could not be loaded: " + (why ? why : "unknown reason"));
        return nullptr;
    }
    auto make = reinterpret_cast<MakeGameWindowFn>(dlsym(module, kMakeGameWindowSymbol));
    if (make == nullptr) {
        Log::Error("The window module " + path.string() + " has no window in it.");
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(make());
}

}  // namespace ok::app
