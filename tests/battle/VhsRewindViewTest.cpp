// The rewind writes everything its look needs into the view's material, and its time always ends.
#include <gtest/gtest.h>

#include <limits>

#include "battle/VhsRewind.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Random.h"

namespace ok::test {
namespace {

class VhsRewindView : public ::testing::Test {
protected:
    void SetUp() override {
        view_.AddComponent<Material>();
        rewind_.SetView(&view_);
    }
    Material& material() { return *view_.GetComponent<Material>(); }

    // Declared before rewind_ and so destroyed after it, which keeps the pointer given to SetView
    // valid for as long as the rewind exists.
    GameObject view_{"VhsRewind"};
    VhsRewind rewind_;
    Random random_;
};

TEST_F(VhsRewindView, EveryGlitchAndTheNoisePatternReachTheMaterial) {
    EXPECT_FALSE(view_.ActiveSelf());
    int finished = 0;
    rewind_.Play([&] { ++finished; });
    ASSERT_TRUE(view_.ActiveSelf());
    // The fallback of -1 tells a property written as 0 from one that was never written.
    EXPECT_EQ(material().GetFloat("_EffectIntensity", -1.0f), 0.0f);

    // Thirty frames of 1/60 make half a second, so an interlace offset of 15 means 30 a second and
    // a noise index near 10 about 20 a second.
    for (int frame = 0; frame < 30; ++frame) rewind_.Update(1.0f / 60.0f, random_);
    EXPECT_GT(material().GetFloat("_EffectIntensity"), 0.9f);
    EXPECT_NEAR(material().GetFloat("_InterlaceOffset"), 15.0f, 0.01f);
    EXPECT_NEAR(material().GetFloat("_NoiseIndex"), 10.0f, 1.0f);
    const char* const names[][5] = {
        {"_Power", "_GlitchPosX", "_GlitchPosY", "_RadiusX", "_RadiusY"},
        {"_Power1", "_GlitchPosX1", "_GlitchPosY1", "_RadiusX1", "_RadiusY1"},
        {"_Power2", "_GlitchPosX2", "_GlitchPosY2", "_RadiusX2", "_RadiusY2"},
        {"_Power3", "_GlitchPosX3", "_GlitchPosY3", "_RadiusX3", "_RadiusY3"},
    };
    // The table has four rows, so GlitchesCount must not exceed 4. Column 0 is the power and
    // column 2 the height; the 0.3 allowed below is 30 frames of 0.01 drift.
    for (int g = 0; g < VhsRewind::GlitchesCount; ++g) {
        SCOPED_TRACE(g);
        for (const char* name : names[g]) EXPECT_TRUE(material().HasProperty(name)) << name;
        EXPECT_FLOAT_EQ(material().GetFloat(names[g][0]), rewind_.power[g]);
        EXPECT_FLOAT_EQ(material().GetFloat(names[g][2]), rewind_.glitchPosY[g]);
        // Each glitch keeps near its own height (it drifts by at most 0.01 a frame).
        EXPECT_NEAR(rewind_.glitchPosY[g], rewind_.glitchParams[g].glitchPosY, 0.3f);
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(VhsRewindView, ALongOrBrokenFrameEndsTheRewindOnce) {
    int finished = 0;
    rewind_.Play([&] { ++finished; });
    // Neither NaN nor a negative step may end the rewind or spoil its clock: the huge step after
    // them must still finish it.
    rewind_.Update(std::numeric_limits<float>::quiet_NaN(), random_);
    rewind_.Update(-3.0f, random_);
    EXPECT_TRUE(rewind_.IsPlaying());
    rewind_.Update(1.0e9f, random_);
    EXPECT_FALSE(rewind_.IsPlaying());
    EXPECT_FALSE(view_.ActiveSelf());
    EXPECT_EQ(finished, 1);
    // An update after the end must not call the callback a second time.
    rewind_.Update(1.0f, random_);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace ok::test
