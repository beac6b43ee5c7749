// Art kept as pictures (and the ground kept as one layer) must look like the art drawn as
// shapes: same place, size, rotation, flip, colour, flash, gold tint and fade, with no dark
// rims from mixing up premultiplied and straight alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "FrontendFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace ok::test {
namespace {

struct LookCase {
    const char* name;
    const char* id;
    Color color;
    float rotation;
    bool flipX;
    float flash;
    float gold;
    bool ground;  // kept in the ground layer rather than as a picture
};

const LookCase kLooks[] = {
    {"Plain", "enemy/Boss0ArmorPart", Color::White(), 0.0f, false, 0.0f, 0.0f, false},
    {"Coloured", "enemy/Boss0ArmorPart", Color(0.4f, 0.8f, 1.0f, 1.0f), 0.0f, false, 0.0f, 0.0f, false},
    {"Flashing", "enemy/Boss0ArmorPart", Color::White(), 0.0f, false, 1.0f, 0.0f, false},
    {"HalfFaded", "enemy/Boss0ArmorPart", Color(1.0f, 1.0f, 1.0f, 0.5f), 0.0f, false, 0.0f, 0.0f, false},
    {"Gold", "enemy/Boss0ArmorPart", Color::White(), 0.0f, false, 0.0f, 1.0f, false},
    {"RotatedAndFlipped", "enemy/Boss0ArmorPart", Color::White(), 30.0f, true, 0.0f, 0.0f, false},
    {"SoftShadow", "fx/Shadow", Color(0.0f, 0.0f, 0.0f, 0.33f), 0.0f, false, 0.0f, 0.0f, false},
    {"GroundSpot", "world/Spot", Color::White(), 0.0f, false, 0.0f, 0.0f, true},
};

class PictureCacheTest : public FrontendFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    std::vector<uint8_t> Picture() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(frontend_.ReadPicture(rgba, w, h));
        return rgba;
    }
};

TEST_P(PictureCacheTest, PictureLooksLikeTheShapes) {
    const LookCase& c = GetParam();
    // A coloured ground behind shows any error in how the edges blend; ground art sits on the
    // table cloth, which goes into the layer with it.
    if (c.ground) {
        frontend_.SetTheme("kitchen");
    } else {
        Block("Behind", {0.0f, 0.0f, 1.0f}, Color(0.2f, 0.6f, 0.3f, 1.0f), {4.0f, 4.0f});
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& o = scene().CreateObject("Art");
        o.GetTransform().SetLocalPosition({-1.5f + 1.0f * static_cast<float>(i), 0.3f * static_cast<float>(i), 0.0f});
        o.GetTransform().SetLocalRotation(c.rotation);
        Sprite& s = o.AddComponent<Sprite>();
        s.id = c.id;
        s.color = c.color;
        s.size = {0.8f + 0.1f * static_cast<float>(i), 0.8f};
        s.flipX = c.flipX;
        Material& m = o.AddComponent<Material>();
        m.SetFloat("_FlashAmount", c.flash);
        m.SetColor("_FlashColor", Color(1.0f, 0.2f, 0.2f, 1.0f));
        m.SetFloat("_Gold", c.gold);
    }
    frontend_.GetSceneRenderer().SetCachesEnabled(false);
    RenderFrame();
    const std::vector<uint8_t> shapes = Picture();
    frontend_.GetSceneRenderer().SetCachesEnabled(true);
    RenderFrame();
    RenderFrame();
    const std::vector<uint8_t> cached = Picture();
    if (!frontend_.GetSceneRenderer().Pictures().Enabled()) GTEST_SKIP() << "this renderer keeps no pictures";
    if (c.ground) {
        EXPECT_GT(frontend_.GetSceneRenderer().GroundRebuilds(), 0u);
    } else {
        EXPECT_GT(frontend_.GetSceneRenderer().Pictures().Fills(), 0u);
    }
    ASSERT_EQ(shapes.size(), cached.size());
    ASSERT_FALSE(shapes.empty());
    double total = 0.0;
    std::size_t far = 0, touched = 0;
    for (std::size_t i = 0; i < shapes.size(); i += 4) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(shapes[i + k]) - int(cached[i + k])));
        total += worst;
        if (worst > 40) ++far;
        if (worst > 0) ++touched;
    }
    const std::size_t pixels = shapes.size() / 4;
    EXPECT_LT(total / static_cast<double>(pixels), 1.0) << "mean difference (of 255)";
    // Edges may move by a fraction of a pixel (pictures are made at the next scale step up).
    EXPECT_LT(static_cast<double>(far), 0.002 * static_cast<double>(pixels)) << far << " pixels differ clearly, " << touched << " at all";
}

INSTANTIATE_TEST_SUITE_P(Looks, PictureCacheTest, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ok::test
