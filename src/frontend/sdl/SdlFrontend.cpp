/*
 * Runs the game's SDL window: SDL events become pointer, back-key and pause calls, frames are
 * drawn, and the last one can be read back as pixels. Open builds window, renderer, text and
 * sound; Close takes them down again. Render refreshes the viewport through UpdateView, then
 * DrawPicture paints scene, effects and overlay into the window or an offscreen texture.
 * PumpEvents reduces mouse and fingers to one pointer, which goes to the overlay or to Input.
 * pictureKept_ ties drawing to reading: it tells ReadPicture whether the texture already holds the
 * last frame.
 */
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL_image.h>

#include "engine/AppLifecycle.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "frontend/sdl/BackKey.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/ScreenEffects.h"
#include "frontend/sdl/SdlAudioBackend.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {

namespace {

// Clears the whole target before each picture, so it shows both around the picture and wherever
// the scene paints nothing.
const SDL_Color kBars{0x24, 0x16, 0x0E, 0xFF};
constexpr const char* kRasterThreads = "3";

}  // namespace

SdlFrontend::SdlFrontend() : renderer_(painter_, text_) {}

SdlFrontend::~SdlFrontend() { Close(); }

// A second call while open changes nothing, even with other options. Once video has started, a
// failure goes through Close, so whatever was already built is released before false is returned.
bool SdlFrontend::Open(const FrontendOptions& options) {
    if (IsOpen()) return true;
    closed_ = false;
    // Fingers are handled as fingers; SDL must not also report them as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Measured on software GL: the desktop GL back end draws this game's batches cheapest (the
    // GLES one is close, SDL's own rasteriser cannot keep pictures). SDL_RENDER_DRIVER in the
    // environment still wins over this.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Software GL starts a rasteriser thread per core; measured, three keep a busy battle near
    // 60 fps for the least CPU per frame, more mostly wait on each other. Only when the user
    // has not chosen.
    if (std::getenv("LP_NUM_THREADS") == nullptr) setenv("LP_NUM_THREADS", kRasterThreads, 0);
    // The game reads no typed text, yet X's input method reads the desktop's whole compose table
    // (thousands of lines, twice) when the window opens: a tenth of the time to the first frame.
    // The game's own empty one instead, unless the user named one.
    if (std::getenv("XCOMPOSEFILE") == nullptr) setenv("XCOMPOSEFILE", AssetsFolder::File("window/Compose").c_str(), 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Could not start video: ") + SDL_GetError());
            return false;
        }
        // Remembers that video was started here, so Close shuts it down only then and leaves it
        // running for a host that had started it already.
        videoStarted_ = true;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int w = std::max(options.width, 90), h = std::max(options.height, 160);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdl_ = SDL_CreateRenderer(window_, -1, rflags);
    // Without an accelerated renderer the software one is tried, still with render targets,
    // because the offscreen picture needs a target texture. The vsync flag is not passed on to it.
    if (sdl_ == nullptr) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (sdl_ == nullptr) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (SDL_RendererInfo info; SDL_GetRendererInfo(sdl_, &info) == 0) Log::Info(std::string("Drawing with the ") + info.name + " renderer");
    painter_.SetRenderer(sdl_);
    renderer_.OpenCaches(sdl_);
    // Software GL on the offscreen driver grows without bound when drawing straight into its
    // window buffer, so there every frame goes through the picture.
    const char* video = SDL_GetCurrentVideoDriver();
    const bool headlessVideo = video != nullptr && (std::string_view(video) == "offscreen" || std::string_view(video) == "dummy");
    keepPicture_ = options.hidden || options.keepPicture || headlessVideo;

    std::vector<std::string> fonts;
    if (!options.fontPath.empty()) fonts.push_back(options.fontPath);
    if (const char* env = std::getenv("OVENKEEP_FONT")) fonts.emplace_back(env);
    fonts.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    fonts.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    fonts.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    text_.Open(sdl_, fonts);
    // The result is ignored on purpose: without sound the window still opens, and MakeAudioBackend
    // then returns null.
    if (options.audio) sounds_.Open();
    SetTheme(options.theme);

    // The clock starts after all the loading above, so the first frame's step does not include the
    // time spent opening.
    lastCounter_ = SDL_GetPerformanceCounter();
    UpdateView();
    return true;
}

// Can run on a half-built or already closed frontend, since each handle is tested and then nulled.
// The order matters: what was opened on the renderer goes before the renderer, whose destruction
// would free target_ as well, and the renderer goes before its window.
void SdlFrontend::Close() {
    sounds_.Close();
    text_.Close();
    renderer_.CloseCaches();
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetW_ = targetH_ = 0;
    if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    painter_.SetRenderer(nullptr);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
    mouseDown_ = fingerDown_ = forwardedDown_ = overlayPress_ = false;
    lastScene_ = nullptr;
    pictureKept_ = false;
}

// The camera works in window units, the same as mouse positions, while drawing works in output
// pixels; sx and sy convert between them. On a high-density screen a window 400 wide with an
// output of 800 gives sx = 2. If the output size cannot be read, the window size stands in and
// both scales are 1.
void SdlFrontend::UpdateView() {
    if (window_ == nullptr || sdl_ == nullptr) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(sdl_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    Camera& camera = Camera::Main();
    camera.SetScreenSize(ww, wh);
    const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
    viewport_.Update(camera, sx, sy, camera.ViewCentre());
}

// The choice between overlay and game is made once, at the press. Moves and the release follow the
// flag set here, even if the overlay appears or goes away in between.
void SdlFrontend::PointerDown(Vec2 window) {
    if (overlay_.IsShowing()) {
        overlayPress_ = true;
        return;
    }
    Input::Get().InjectPointerDown(window);
    forwardedDown_ = true;
}

void SdlFrontend::PointerMove(Vec2 window) {
    if (forwardedDown_) Input::Get().InjectPointerMove(window);
}

void SdlFrontend::PointerUp(Vec2 window) {
    if (forwardedDown_) {
        // A press that began before an advert appeared still ends, so Input is never left held.
        Input::Get().InjectPointerUp(window);
        forwardedDown_ = false;
    }
    // Only a press that began on the overlay counts as a tap on it; releasing a button held since
    // before the overlay appeared does not reach HandleTap.
    if (overlayPress_) {
        overlayPress_ = false;
        overlay_.HandleTap(Camera::Main().ScreenToCanvas(window));
    }
}

// Minimising a window can bring a focus loss too, so repeated reports of the same state are
// dropped. The time away therefore runs from the first of them, and each change calls
// AppLifecycle::Pause once: with 0 on leaving, with the elapsed seconds on return.
void SdlFrontend::SetBackground(bool background) {
    if (inBackground_ == background) return;
    inBackground_ = background;
    const auto now = std::chrono::steady_clock::now();
    if (background) backgroundSince_ = now;
    const double away = background ? 0.0 : std::chrono::duration<double>(now - backgroundSince_).count();
    AppLifecycle::Pause(background, away);
}

// Drains the whole queue even after a quit request, so a release queued behind it is still
// delivered. Returns false from then on, until Open resets closed_.
bool SdlFrontend::PumpEvents() {
    if (window_ == nullptr) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: SetBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetBackground(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetBackground(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateView();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse and finger exclude each other: whichever went down first owns the pointer
                // until it is released. Events SDL makes up from touches are dropped, or one touch
                // would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
                mouseDown_ = true;
                PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the first finger is the pointer; fingers report 0..1 of the window.
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Scales to window units so that fingers and mouse share one coordinate system: x
                // = 0.25 in a window 400 wide becomes 100.
                const Vec2 at{e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)};
                if (e.type == SDL_FINGERDOWN) {
                    if (fingerDown_ || mouseDown_) break;
                    fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    PointerDown(at);
                } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        PointerMove(at);
                    } else {
                        // Cleared only by the finger that set it. A second finger lifting first
                        // has another id and leaves the press alone.
                        fingerDown_ = false;
                        PointerUp(at);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                // A held key counts once, as its repeats are skipped, and while the overlay shows
                // the key does nothing.
                if (e.key.repeat == 0 && !overlay_.IsShowing() && BackKey::IsBackKey(e.key.keysym.sym)) BackKey::Press();
                break;
            default: break;
        }
    }
    return !closed_;
}

// Keeps one texture of exactly the picture's size and replaces it when that size changes. A
// replaced texture has no picture yet, so callers must draw into it before reading. On failure
// Render falls back to drawing straight into the window.
bool SdlFrontend::EnsureTarget() {
    const PixelRect& pic = viewport_.Picture();
    if (target_ != nullptr && targetW_ == pic.w && targetH_ == pic.h) return true;
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pic.w, pic.h);
    if (target_ == nullptr) {
        targetW_ = targetH_ = 0;
        return false;
    }
    targetW_ = pic.w;
    targetH_ = pic.h;
    return true;
}

void SdlFrontend::Render(const Scene& scene) {
    if (sdl_ == nullptr) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = fixedDt_;
    // A positive fixedDt_ replaces the measured time, which makes frames repeatable. Otherwise the
    // step is capped at 0.1 s: after a stall of 2 s the animations move on by 0.1 s instead of
    // jumping.
    if (!(dt > 0.0f)) {
        dt = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
        dt = std::clamp(dt, 0.0f, 0.1f);
    }
    lastCounter_ = now;
    time_ += dt;
    // Must come before EnsureTarget, which sizes the texture from the viewport's picture.
    UpdateView();
    // Drawing straight into the window saves a full-screen copy and a target switch per frame
    // (half the cost on software GL); the offscreen picture is kept only where pixels are read.
    const bool offscreen = keepPicture_ && EnsureTarget();
    DrawPicture(scene, dt, offscreen);

    if (offscreen) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, kBars.r, kBars.g, kBars.b, 255);
        SDL_RenderClear(sdl_);
        const PixelRect& pic = viewport_.Picture();
        const SDL_Rect dst{pic.x, pic.y, pic.w, pic.h};
        // The picture replaces what is under it; blending would let the bar colour through
        // wherever its alpha is below 1.
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        // Also on screenless drivers: the copy is what keeps software GL from queueing frames
        // (skipping it was measured to cost 50 MB more memory).
        SDL_RenderCopy(sdl_, target_, nullptr, &dst);
    } else {
        // DrawPicture narrowed the viewport to the picture; this gives the whole window back.
        SDL_RenderSetViewport(sdl_, nullptr);
    }
    SDL_RenderPresent(sdl_);
    sounds_.Adopt();
    // Kept so that ReadPicture can draw this frame again; it is compared with the active scene
    // before it is used.
    lastScene_ = &scene;
    pictureKept_ = offscreen;
    text_.EndFrame();
    ++frames_;
}

// Paints one frame into target_ or into the window, and leaves that target set for the caller to
// switch. In the window the viewport shifts and clips drawing to the picture, but SDL_RenderClear
// ignores it, so the bars are painted too.
void SdlFrontend::DrawPicture(const Scene& scene, float dt, bool offscreen) {
    SDL_SetRenderTarget(sdl_, offscreen ? target_ : nullptr);
    if (!offscreen) {
        const PixelRect& pic = viewport_.Picture();
        const SDL_Rect vp{pic.x, pic.y, pic.w, pic.h};
        SDL_RenderSetViewport(sdl_, &vp);
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, kBars.r, kBars.g, kBars.b, 255);
    SDL_RenderClear(sdl_);
    const Input& input = Input::Get();
    // Set before the scene is drawn, so the pressed look follows the pointer in this same frame
    // and ends once it is released.
    renderer_.SetPressed(input.PointerHeld() ? EventSystem::Get().PressTarget() : nullptr);
    renderer_.Render(scene, viewport_, static_cast<float>(time_), dt);
    ScreenEffects::Draw(scene, renderer_, painter_, viewport_, static_cast<float>(time_));
    overlay_.Draw(painter_, renderer_, viewport_, static_cast<float>(time_));
    // Paint still waiting must go out while this target is set; later it would land in whatever
    // target the caller selects next.
    painter_.Flush();
}

// Gives tightly packed rows of R, G, B, A bytes, targetW_ * 4 bytes each. On failure width and
// height stay 0, and rgba may already have been resized, so callers must go by the result.
bool SdlFrontend::ReadPicture(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = height = 0;
    if (sdl_ == nullptr || frames_ == 0) return false;
    if (!pictureKept_) {
        // The window's own buffer is gone once presented: draw the last frame again, offscreen,
        // if its scene is still the one on show.
        if (lastScene_ == nullptr || lastScene_ != SceneManager::Get().ActiveScene() || !EnsureTarget()) return false;
        // A step of 0 and the unchanged time_ repeat the last frame without advancing it. Setting
        // pictureKept_ afterwards lets further reads before the next Render reuse the texture.
        DrawPicture(*lastScene_, 0.0f, true);
        SDL_SetRenderTarget(sdl_, nullptr);
        pictureKept_ = true;
    }
    if (target_ == nullptr) return false;
    SDL_SetRenderTarget(sdl_, target_);
    rgba.resize(static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_) * 4u);
    const int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), targetW_ * 4);
    SDL_SetRenderTarget(sdl_, nullptr);
    if (rc != 0) return false;
    width = targetW_;
    height = targetH_;
    return true;
}

// Reads back the whole picture for one pixel, so ReadPicture is the better choice for many.
// ReadPicture runs first in the test because it fills in w and h. In a picture 100 wide, x = 3, y
// = 2 starts at byte (2 * 100 + 3) * 4 = 812.
Color SdlFrontend::ReadPixel(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPicture(rgba, w, h) || x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool SdlFrontend::SaveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPicture(rgba, w, h)) {
        Log::Warning("No frame to save as a screenshot yet");
        return false;
    }
    // The surface borrows rgba's memory instead of copying it, so rgba must live until the surface
    // is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Warning("Could not save the screenshot " + pngPath + ": " + IMG_GetError());
    return ok;
}

// The caller owns the backend, but it keeps a reference to sounds_, which stays a member here.
std::unique_ptr<IAudioBackend> SdlFrontend::MakeAudioBackend() {
    if (!sounds_.IsOpen()) return nullptr;
    return std::make_unique<SdlAudioBackend>(sounds_);
}

int SdlFrontend::PlaySound(std::string_view slot, float volume, int loops) { return sounds_.PlaySound(slot, volume, loops); }

}  // namespace ok
