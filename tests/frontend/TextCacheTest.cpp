// Labels drawn every frame reuse their texture; labels no longer shown are let go.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/Scene.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace ok::test {
namespace {

using TextCacheTest = FrontendFixture;

TEST_F(TextCacheTest, SameLabelEveryFrameMakesOneTextureAndIdleOnesAreDropped) {
    TextCache& cache = frontend_.Texts();
    if (!cache.HasFont()) GTEST_SKIP() << "no DejaVu font installed";
    GameObject& label = scene().CreateObject("Label");
    auto& text = label.AddComponent<Text>();
    text.value = "1,250";
    text.size = 60.0f;
    text.color = Color(1.0f, 0.9f, 0.2f, 1.0f);
    for (int i = 0; i < 5; ++i) RenderFrame();
    EXPECT_EQ(cache.TexturesMade(), 1u);
    EXPECT_EQ(cache.EntryCount(), 1u);
    // The label is drawn in its colour around its place.
    int yellow = 0;
    for (float x = -0.8f; x <= 0.8f; x += 0.01f) yellow += Near(PixelAtWorld({x, 0.0f}), text.color, 0.1f) ? 1 : 0;
    EXPECT_GT(yellow, 5);

    // A punched label (its scale animating) reuses a few glyph sizes, not one per frame.
    for (int i = 0; i <= 30; ++i) {
        const float k = 0.8f + 0.45f * static_cast<float>(i) / 30.0f;
        label.GetTransform().SetLocalScale({k, k, 1.0f});
        RenderFrame();
    }
    EXPECT_LE(cache.TexturesMade(), 6u) << "the glyph-size ladder has five steps in this range";
    label.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    const uint64_t before = cache.TexturesMade();

    text.value = "1,300";
    for (int i = 0; i < 400; ++i) RenderFrame();
    EXPECT_EQ(cache.TexturesMade(), before + 1);
    EXPECT_EQ(cache.EntryCount(), 1u) << "old numbers and sizes are dropped once idle";

    EXPECT_EQ(cache.Get("", 20), nullptr);
    EXPECT_NE(cache.Get("huge", 100000), nullptr) << "sizes are clamped, not refused";
}

}  // namespace
}  // namespace ok::test

namespace ok::test {
namespace {

TEST_F(TextCacheTest, LongSentencesWrapInsideTheirBoxInsteadOfShrinking) {
    if (!frontend_.Texts().HasFont()) GTEST_SKIP() << "no DejaVu font installed";
    GameObject& body = scene().CreateObject("Body");
    auto& rt = body.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.size = {500.0f, 600.0f};
    auto& text = body.AddComponent<Text>();
    text.value = "YOU GOT A REWARD FOR COMPLETING WAVE 9!";
    text.size = 60.0f;
    text.color = Color(1.0f, 0.2f, 0.2f, 1.0f);
    RenderFrame();
    // Rows of the box that show the text's colour: several lines, spread over the box's height.
    int lines = 0;
    bool inLine = false;
    for (float y = 1240.0f; y >= 680.0f; y -= 4.0f) {
        bool hit = false;
        for (float x = 300.0f; x <= 780.0f && !hit; x += 3.0f) hit = Near(PixelAtCanvas({x, y}), text.color, 0.15f);
        if (hit && !inLine) ++lines;
        inLine = hit;
    }
    EXPECT_GE(lines, 3) << "wrapped onto several lines";
}

}  // namespace
}  // namespace ok::test
