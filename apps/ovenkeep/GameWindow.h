#pragma once
// The game's window as the program sees it. The window, its renderer and its sound card live in
// a module of their own (ovenkeep-window.so beside the program), loaded only when a window is
// asked for: the program without it starts without the graphics, font, picture and sound
// libraries, which would otherwise be most of a headless run's start-up.
#include <memory>
#include <string>
#include <string_view>

namespace ok {
class IAudioBackend;
class IRewardedAds;
class Scene;
}  // namespace ok

namespace ok::app {

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Opens the window, renderer, fonts and mixer; false (logged) when there is no video at all.
    virtual bool Open() = 0;
    // Handles the window's and the pointer's events; false once the window was closed.
    virtual bool PumpEvents() = 0;
    // Minimised, out of focus or suspended: the game's frames stop until it is back in front.
    virtual bool InBackground() const = 0;
    virtual void Render(const Scene& scene) = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    virtual void Close() = 0;
    // The sound card as the audio manager's device; null when the mixer is not open.
    virtual std::unique_ptr<IAudioBackend> MakeAudioBackend() = 0;
    virtual void SetAdverts(IRewardedAds* ads) = 0;
    virtual void SetTheme(std::string_view theme) = 0;

    // Starts loading the module on a thread of its own, so that its libraries are mapped while
    // the game sets itself up; Load() then waits for it. Harmless when no window follows.
    static void Preload();
    // Loads the module (or takes the preloaded one) and makes its window, not yet open; null,
    // with the reason logged, when the module is missing or does not load.
    static std::unique_ptr<GameWindow> Load();
};

// The one symbol the module exports (extern "C"): a new window the caller owns.
using MakeGameWindowFn = GameWindow* (*)();
inline constexpr const char* kMakeGameWindowSymbol = "ovenkeep_make_window";
// Optional (extern "C", no arguments): run on the preloading thread once the module is mapped,
// to map what the window's first frame needs while the game sets itself up.
inline constexpr const char* kPrepareGameWindowSymbol = "ovenkeep_prepare_window";
inline constexpr const char* kWindowModuleFile = "ovenkeep-window.so";

}  // namespace ok::app
