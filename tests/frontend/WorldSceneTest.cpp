// The shipped layouts and templates draw as a recognisable battle: every sprite id the content
// uses has art of its own, and the path, spots and portal appear where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "FrontendFixture.h"
#include "WorldScene.h"
#include "bullets/BulletKinds.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "frontend/sdl/SpriteArt.h"
#include "towers/TowerKinds.h"

namespace ok::test {
namespace {

TEST(ContentArtTest, EverySpriteIdInTheTemplatesHasItsOwnArt) {
    SpriteArt art;
    TemplateLibrary& library = TemplateLibrary::Get();
    library.EnsureLoaded();
    if (library.Count() == 0) GTEST_SKIP() << "no templates shipped yet";
    std::set<std::string> missing;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (const Sprite* s = o.GetComponent<Sprite>(); s != nullptr && !art.Has(s->id)) missing.insert(s->id);
        for (const auto& child : o.Children()) walk(*child);
    };
    for (std::string_view name : library.Names()) walk(*library.Find(name));
    std::string list;
    for (const std::string& id : missing) list += id + " ";
    EXPECT_TRUE(missing.empty()) << "sprite ids drawn as plain tiles: " << list;
}

// The map, the buy panel and the reward popups all draw a kind by the art id of its row.
TEST(ContentArtTest, EveryKindsArtIdHasItsOwnArt) {
    SpriteArt art;
    for (const TowerKind& kind : TowerKinds()) {
        if (!kind.Retired()) {
            EXPECT_TRUE(art.Has(kind.artId)) << kind.name << ": " << kind.artId;
        }
    }
    for (const BulletKind& kind : kBulletKinds) EXPECT_TRUE(art.Has(kind.artId)) << kind.name << ": " << kind.artId;
}

class WorldSceneTest : public FrontendFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WorldSceneTest, LayoutPiecesAppearWhereTheFileSaysAndAShotIsSaved) {
    const int index = GetParam();
    WorldLayout layout;
    const std::string file = AssetsDir() + "/scene/worlds/world_" + std::to_string(index) + ".json";
    ASSERT_TRUE(LoadWorldLayout(file, layout)) << file;
    ASSERT_GE(layout.path.size(), 2u);
    BuildWorldScene(scene(), layout, true);
    frontend_.SetTheme(layout.theme);
    for (int i = 0; i < 3; ++i) RenderFrame();

    // The middle of the second path segment (the first starts under the portal) is dough.
    ASSERT_GE(layout.path.size(), 3u);
    // Chips are dark and creatures walk there, so take the lightest of a few samples.
    Color dough = Color::Black();
    for (float t = 0.35f; t <= 0.65f; t += 0.05f) {
        const Color c = PixelAtWorld(Vec2::Lerp(layout.path[1], layout.path[2], t));
        if (c.r + c.g + c.b > dough.r + dough.g + dough.b) dough = c;
    }
    EXPECT_GT(dough.r, 0.7f);
    EXPECT_GT(dough.r, dough.b + 0.15f) << "warm dough colour";
    // A free spot shows its plate: light and nearly neutral.
    const Vec2 spot = layout.spots.back() + Vec2{0.2f, 0.0f};
    const Color plate = PixelAtWorld(spot);
    EXPECT_GT(plate.r + plate.g + plate.b, 1.8f);
    // The recipe's red cover.
    const Color cover = PixelAtWorld(layout.recipe + Vec2{-0.1f, -0.15f});
    EXPECT_GT(cover.r, cover.g + 0.3f);

    if (const char* dir = std::getenv("OVENKEEP_SCREENSHOT_DIR")) {
        const auto path = std::filesystem::path(dir) / ("world_" + std::to_string(index) + ".png");
        EXPECT_TRUE(frontend_.SaveScreenshot(path.string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldSceneTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace ok::test
