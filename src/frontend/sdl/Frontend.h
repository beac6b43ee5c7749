#pragma once
// The window of the game: a portrait SDL window (letterboxed to 9:16, resizable), the renderer
// that draws the engine's scene graph as procedural art, the pointer feed into the engine's
// Input, the mixer with the synthesised sounds, and the desktop advert screen.
//
//   SdlFrontend frontend;
//   if (!frontend.Open({})) return 1;
//   while (frontend.PumpEvents()) {
//       MainLoop::RunFrame(clock);
//       frontend.Render(*SceneManager::Get().ActiveScene());
//   }
//
// This is the only part of the game that includes SDL. Nothing in it changes the scene: it reads
// the graph and writes pointer events.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "frontend/sdl/AdvertOverlay.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SoundBank.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/Viewport.h"

namespace ok {

class Scene;
class IRewardedAds;
class IAudioBackend;

struct FrontendOptions {
    std::string title = "Oven Keep";
    int width = 540;   // window points
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // no window on screen (tests, screenshot tools)
    // Every frame drawn into an offscreen picture first, so its pixels can be read at any time
    // (always so for hidden windows). Otherwise frames go straight into the window and a
    // screenshot draws the last frame again.
    bool keepPicture = false;
    bool audio = true;
    std::string fontPath;  // empty: the DejaVu fonts, then $OVENKEEP_FONT
    std::string theme = "kitchen";
};

class SdlFrontend {
public:
    SdlFrontend();
    ~SdlFrontend();
    SdlFrontend(const SdlFrontend&) = delete;
    SdlFrontend& operator=(const SdlFrontend&) = delete;

    // Opens the window, renderer, fonts and mixer. False (with a logged error) when there is
    // no video at all; missing fonts or sound only disable those.
    bool Open(const FrontendOptions& options);
    bool IsOpen() const { return window_ != nullptr; }
    // Handles window and pointer events, feeding Input. False once the window was closed.
    bool PumpEvents();
    // Draws the scene (and the advert screen, when one shows) and presents the frame.
    void Render(const Scene& scene);
    // Writes the last rendered game picture (without the letterbox bars) as a PNG.
    bool SaveScreenshot(const std::string& pngPath);
    void Close();

    // --- Extras for the game and tests ---
    int PlaySound(std::string_view slot, float volume = 1.0f, int loops = 0);
    void StopSound(int channel) { sounds_.StopChannel(channel); }
    SoundBank& Sounds() { return sounds_; }
    // The audio manager's device over this window's mixer; null when the mixer is not open (the
    // game then stays on its silent device). It goes quiet by itself once the window closes.
    std::unique_ptr<IAudioBackend> MakeAudioBackend();
    // The advert service whose screen is drawn over the game (null: none).
    void SetAdverts(IRewardedAds* ads) { overlay_.SetAds(ads); }
    // "kitchen", "station", "jungle" (a world file's theme).
    void SetTheme(std::string_view theme) { renderer_.SetBackdrop(BackdropForTheme(theme)); }
    // A fixed frame time for particles and idle motion (tests); <= 0 measures real time.
    void SetFixedFrameTime(float seconds) { fixedDt_ = seconds; }
    bool WasClosed() const { return closed_; }
    // Minimised, out of focus or suspended: the game's frames stop until it is back in front.
    bool InBackground() const { return inBackground_; }

    // The last rendered picture as RGBA bytes (4 per pixel, rows top to bottom).
    bool ReadPicture(std::vector<uint8_t>& rgba, int& width, int& height);
    // One pixel of the last picture (reads the whole picture: for spot checks, not loops).
    Color ReadPixel(int x, int y);
    const Viewport& GetViewport() const { return viewport_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return sdl_; }
    SceneRenderer& GetSceneRenderer() { return renderer_; }
    TextCache& Texts() { return text_; }
    const Painter& GetPainter() const { return painter_; }
    uint64_t FramesRendered() const { return frames_; }

private:
    void UpdateView();
    bool EnsureTarget();
    void DrawPicture(const Scene& scene, float dt, bool offscreen);
    void PointerDown(Vec2 window);
    void PointerMove(Vec2 window);
    void PointerUp(Vec2 window);
    // Tells the app it left the front (true) or came back (false), with the time it was away.
    void SetBackground(bool background);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool videoStarted_ = false;
    bool closed_ = false;
    bool inBackground_ = false;
    std::chrono::steady_clock::time_point backgroundSince_{};
    Painter painter_;
    TextCache text_;
    SceneRenderer renderer_;
    SoundBank sounds_;
    AdvertOverlay overlay_;
    Viewport viewport_;
    float fixedDt_ = 0.0f;
    uint64_t lastCounter_ = 0;
    double time_ = 0.0;
    uint64_t frames_ = 0;
    bool keepPicture_ = false;
    bool pictureKept_ = false;      // target_ holds the last frame
    const Scene* lastScene_ = nullptr;
    // Pointer state: which finger is primary, and whether Input saw the press go down.
    bool mouseDown_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool forwardedDown_ = false;
    bool overlayPress_ = false;
};

}  // namespace ok
