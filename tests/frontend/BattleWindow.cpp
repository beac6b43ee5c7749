/*
 * Drives a real battle in a hidden window and measures the pictures it draws. Set-up opens the
 * window and loads the main scene; taps, button presses and keys then go in through the game's own
 * input paths, each followed by one tick so that it takes effect. Ticks advance the game without
 * drawing. Render draws the active scene and reads it back into a Frame, whose methods reduce the
 * pixels to a few numbers that tests can compare.
 */
#include "BattleWindow.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include <SDL_image.h>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

#include "TestVideoDrivers.h"

namespace ok::test {

std::size_t Frame::DistinctColours() const {
    std::unordered_map<uint32_t, int> seen;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Five bits of each channel are packed into a 15-bit key, so reds of 200 and 207 both
        // become 25 and count as one colour. Alpha is ignored.
        seen[(uint32_t{rgba[i]} >> 3) << 10 | (uint32_t{rgba[i + 1]} >> 3) << 5 | (uint32_t{rgba[i + 2]} >> 3)] = 1;
    }
    return seen.size();
}

double Frame::LargestFlatShare() const {
    std::unordered_map<uint32_t, int> counts;
    int largest = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Here the full eight bits per channel count, so pixels must match exactly to share an
        // entry.
        const uint32_t key = uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2];
        largest = std::max(largest, ++counts[key]);
    }
    const std::size_t pixels = rgba.size() / 4;
    // An empty picture counts as wholly flat, which also avoids dividing by zero.
    return pixels > 0 ? static_cast<double>(largest) / static_cast<double>(pixels) : 1.0;
}

double Frame::ChangedShare(const Frame& other, int threshold) const {
    // Pictures that cannot be compared, or are empty, count as fully changed.
    if (other.width != width || other.height != height || rgba.size() != other.rgba.size() || rgba.empty()) return 1.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // The limit itself is still no change: with a threshold of 24, a difference of 24
            // passes and 25 counts.
            if (std::abs(int{rgba[i + c]} - int{other.rgba[i + c]}) > threshold) {
                ++changed;
                // One channel is enough, and leaving here keeps a pixel from being counted twice.
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(rgba.size() / 4);
}

namespace {
// Averages a value over a box whose right and bottom edges are excluded. The box is first cut to
// the picture, so on a width of 540 a box from 500 to 600 uses columns 500 to 539. A box with no
// pixels left gives 0.
template <class F>
double MeanOver(const Frame& f, int x0, int y0, int x1, int y1, F value) {
    x0 = std::clamp(x0, 0, f.width);
    x1 = std::clamp(x1, 0, f.width);
    y0 = std::clamp(y0, 0, f.height);
    y1 = std::clamp(y1, 0, f.height);
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)) * 4;
            sum += value(f.rgba[i] / 255.0, f.rgba[i + 1] / 255.0, f.rgba[i + 2] / 255.0);
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}
}  // namespace

double Frame::MeanRedness(int x0, int y0, int x1, int y1) const {
    // Pure red gives 1, while white and greys give 0, so brightness alone does not raise it.
    return MeanOver(*this, x0, y0, x1, y1, [](double r, double g, double b) { return r - (g + b) / 2; });
}

double Frame::MeanSaturation(int x0, int y0, int x1, int y1) const {
    return MeanOver(*this, x0, y0, x1, y1,
                    [](double r, double g, double b) { return std::max({r, g, b}) - std::min({r, g, b}); });
}

void Frame::SavePng(const std::string& path) const {
    // The surface borrows the frame's pixels instead of copying them, so freeing it leaves the
    // vector intact. The cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

void BattleWindow::SetUp() {
    // The drivers have to be chosen before the window is opened.
    UseTestVideoDrivers();
    // Session, camera and random state are shared by the whole process, so they are reset here to
    // keep one test from affecting the next. The fixed seed makes battles repeatable.
    GameSession::End();
    Camera::Main().Reset();
    Random::Shared().InitState(7);
    TemplateLibrary::Get().EnsureLoaded();

    FrontendOptions options;
    options.hidden = true;
    options.audio = false;
    options.vsync = false;
    ASSERT_TRUE(frontend_.Open(options)) << SDL_GetError();
    frontend_.SetFixedFrameTime(1.0f / 60.0f);
    frontend_.PumpEvents();  // the camera takes the window's size before the battle is built

    // The scene must be registered before it can be loaded by name.
    MainScene::Register();
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    battle_ = MainScene::ActiveBattle();
    ASSERT_NE(battle_, nullptr);
    ASSERT_TRUE(battle_->Initialized());
}

void BattleWindow::TearDown() {
    // The fixture does not own the battle, so it drops its pointer before the rest is taken down.
    battle_ = nullptr;
    frontend_.Close();
    GameSession::End();
    Camera::Main().Reset();
}

void BattleWindow::Step(int frames) {
    for (int i = 0; i < frames; ++i) MainLoop::Tick(1.0f / 60.0f);
}

// A failed ASSERT in this and the other void helpers leaves only the helper; the calling test goes
// on.
void BattleWindow::TapSpot(int id) {
    TowerSpot* spot = battle_->GetTowerSpotManager()->GetTowerSpotById(id);
    ASSERT_NE(spot, nullptr);
    const Vec3 p = spot->GetTransform().Position();
    Input::Get().InjectTapAtWorld({p.x, p.y});
    Step(1);
}

void BattleWindow::BuildFirstTowerAndClearWave1() {
    TapSpot(0);
    StepSeconds(0.5);
    ASSERT_TRUE(Press("BuyButton"));
    StepSeconds(0.5);
    // Reaching wave 2 is the sign that the first was cleared; the wait is limited to 120 simulated
    // seconds.
    ASSERT_TRUE(StepUntil([&] { return battle_->GetCurrentWave() >= 2; }, 120.0f));
}

void BattleWindow::TapTower(int spotId) {
    TowerSpot* spot = battle_->GetTowerSpotManager()->GetTowerSpotById(spotId);
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(spot->GetTower(), nullptr);
    TapWorld(spot->GetTower()->Position());
}

void BattleWindow::TapWorld(Vec2 world) {
    Input::Get().InjectTapAtWorld(world);
    Step(1);
}

bool BattleWindow::Press(const std::string& name) {
    Scene* scene = SceneManager::Get().ActiveScene();
    Button* button = scene != nullptr ? scene->FindButton(name) : nullptr;
    // No tick is spent when the button is missing or refuses the press.
    if (button == nullptr || !button->Press()) return false;
    Step(1);
    return true;
}

void BattleWindow::Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The event names this window as its source, like a real key press. It is queued and then
    // pumped, so the frontend has handled it before the tick. No key release follows.
    e.key.windowID = SDL_GetWindowID(frontend_.Window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
    frontend_.PumpEvents();
    Step(1);
}

Frame BattleWindow::Render(const std::string& name) {
    Frame f;
    f.name = name;
    Scene* scene = SceneManager::Get().ActiveScene();
    // Without an active scene the caller gets a named frame with no pixels, which Empty reports.
    if (scene == nullptr) return f;
    frontend_.Render(*scene);
    frontend_.ReadPicture(f.rgba, f.width, f.height);
    // OVENKEEP_TEST_FRAMES=DIR keeps the pictures for looking at.
    if (const char* dir = std::getenv("OVENKEEP_TEST_FRAMES"); dir != nullptr && *dir != '\0') {
        f.SavePng(std::string(dir) + "/" + name + ".png");
    }
    return f;
}

}  // namespace ok::test
