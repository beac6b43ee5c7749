#pragma once
// The real battle scene ("Main", the first world, over a fresh data folder) in a hidden 540 x 960
// window on the offscreen driver. Frames are stepped headless at 60 Hz and drawn only when a
// test asks, so a long battle stays quick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/sdl/Frontend.h"
#include "support/TempDataFolder.h"

namespace ok {
class Battle;
class Button;
}  // namespace ok

namespace ok::test {

// One rendered picture, RGBA, rows top to bottom.
struct Frame {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    [[nodiscard]] bool Empty() const { return rgba.empty(); }
    // Distinct colours, with the low three bits of each channel dropped (anti-aliasing noise).
    [[nodiscard]] std::size_t DistinctColours() const;
    // The share of pixels carrying the most common colour.
    [[nodiscard]] double LargestFlatShare() const;
    // The share of pixels that differ from `other` by more than `threshold` in some channel.
    [[nodiscard]] double ChangedShare(const Frame& other, int threshold = 24) const;
    // Means over a box of the picture, in 0..1.
    [[nodiscard]] double MeanRedness(int x0, int y0, int x1, int y1) const;    // r - (g + b) / 2
    [[nodiscard]] double MeanSaturation(int x0, int y0, int x1, int y1) const;  // max - min
    void SavePng(const std::string& path) const;
};

class BattleWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Battle& battle() const { return *battle_; }
    void Step(int frames);
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps until the condition holds (true) or the time runs out (false).
    template <class Condition>
    bool StepUntil(Condition condition, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            Step(1);
        }
        return condition();
    }
    // The player's first steps: a tower on spot 0 (the tutorial's forced purchase) and the first
    // wave cleared, after which the tutorial leaves the panels alone.
    void BuildFirstTowerAndClearWave1();
    void TapSpot(int id);
    // The tower standing on that spot (it stands beside the spot's centre).
    void TapTower(int spotId);
    void TapWorld(Vec2 world);
    // Presses the active scene's button of that name; false when there is none or it refused.
    bool Press(const std::string& name);
    // A key as the window would get it from the keyboard.
    void Key(SDL_Keycode key);
    Frame Render(const std::string& name);

    TempDataFolder data_;
    SdlFrontend frontend_;
    Battle* battle_ = nullptr;
};

}  // namespace ok::test
