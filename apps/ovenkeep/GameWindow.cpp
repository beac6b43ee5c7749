#include "GameWindow.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <string>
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

struct Loaded {
    void* module = nullptr;
    std::string error;
};

// Kept loaded for the rest of the process: the sound card's callbacks and the graphics
// libraries' exit handlers may still point into it.
Loaded LoadModule(const std::filesystem::path& path) {
    if (path.empty()) return {nullptr, "the program's own path is unknown"};
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return {module, {}};
    const char* why = dlerror();
    return {nullptr, why ? why : "unknown reason"};
}

std::future<Loaded>& Preloading() {
    static std::future<Loaded> loading;
    return loading;
}

}  // namespace

void GameWindow::Preload() {
    if (Preloading().valid()) return;
    Preloading() = std::async(std::launch::async, [] {
        Loaded loaded = LoadModule(ModulePath());
        if (loaded.module != nullptr) {
            if (auto prepare = reinterpret_cast<void (*)()>(dlsym(loaded.module, kPrepareGameWindowSymbol))) prepare();
        }
        return loaded;
    });
}

std::unique_ptr<GameWindow> GameWindow::Load() {
    const std::filesystem::path path = ModulePath();
    const Loaded loaded = Preloading().valid() ? Preloading().get() : LoadModule(path);
    void* module = loaded.module;
    if (module == nullptr) {
        Log::Error("The window module " + path.string() + " could not be loaded: " + loaded.error);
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
