// Labels drawn every frame reuse their texture; labels no longer shown are let go.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/Scene.h"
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

    text.value = "1,300";
    for (int i = 0; i < 400; ++i) RenderFrame();
    EXPECT_EQ(cache.TexturesMade(), 2u);
    EXPECT_EQ(cache.EntryCount(), 1u) << "the old number is dropped once idle";

    EXPECT_EQ(cache.Get("", 20), nullptr);
    EXPECT_NE(cache.Get("huge", 100000), nullptr) << "sizes are clamped, not refused";
}

}  // namespace
}  // namespace ok::test
