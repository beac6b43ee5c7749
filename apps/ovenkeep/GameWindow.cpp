#include "GameWindow.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <memory>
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

struct Preloaded {
    std::future<Loaded> module;  // ready as soon as the module is mapped
    std::future<void> prepared;  // what its window needs next, mapped after it
};

Preloaded& Preloading() {
    static Preloaded preloaded;
    return preloaded;
}

}  // namespace

void GameWindow::Preload() {
    Preloaded& preloaded = Preloading();
    if (preloaded.module.valid()) return;
    auto ready = std::make_shared<std::promise<Loaded>>();
    preloaded.module = ready->get_future();
    preloaded.prepared = std::async(std::launch::async, [ready] {
        Loaded loaded = LoadModule(ModulePath());
        void* module = loaded.module;
        ready->set_value(std::move(loaded));
        // The window may be opening on the main thread by now; the two take turns in the loader.
        if (module == nullptr) return;
        if (auto prepare = reinterpret_cast<void (*)()>(dlsym(module, kPrepareGameWindowSymbol))) prepare();
    });
}

std::unique_ptr<GameWindow> GameWindow::Load() {
    const std::filesystem::path path = ModulePath();
    const Loaded loaded = Preloading().module.valid() ? Preloading().module.get() : LoadModule(path);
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
