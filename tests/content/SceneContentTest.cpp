// The scene templates and the world layouts, read through the engine's template library and the
// battle's layout reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "battle/WorldLayout.h"
#include "config/GameConfigReader.h"
#include "config/Types.h"
#include "content/ContentNames.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/Props.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {
namespace {

using test::kBulletTemplateNames;
using test::kEnemyTemplateNames;
using test::kTowerTemplateNames;

// The camera shows x in [-2.8125, 2.8125] and y in [-5, 5].
constexpr float kHalfWidth = 2.8125f;
// Together the halves describe a 9:16 portrait view: 5 * 9 / 16 = 2.8125.
constexpr float kHalfHeight = 5.0f;

// Loads the template library once for the whole suite and offers lookups that turn a missing
// template, clip, event or collider into something a test can check.
class SceneContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Emptied first so that EnsureLoaded really reads the files while the capture is active.
        // If the templates were already loaded by another suite, their complaints would have gone
        // by unseen.
        TemplateLibrary::Get().Clear();
        LogCapture log;
        TemplateLibrary::Get().EnsureLoaded();
        loadErrors_ = log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
        // Joins all captured lines, whatever their level, so the failure message shows the context
        // and not just a count.
        for (const LogLine& line : log.Lines()) firstProblem_ += line.text + "\n";
    }
    static void TearDownTestSuite() { TemplateLibrary::Get().Clear(); }

    // Throws instead of returning null, so callers can chain on the reference. GoogleTest reports
    // the exception as a failure of the running test, with the missing name in it.
    static const GameObject& Template(std::string_view name) {
        const GameObject* prefab = TemplateLibrary::Get().Find(name);
        if (prefab == nullptr) throw std::runtime_error("no template " + std::string(name));
        return *prefab;
    }

    // Looks at the given object alone, not at its children: enemies carry their animator on "View"
    // and towers on the root, so the caller must pass the right one. A missing animator, a missing
    // controller and an unknown clip all give null.
    static const AnimationClip* Clip(const GameObject& object, std::string_view clip) {
        const Animator* animator = object.GetComponent<Animator>();
        if (animator == nullptr || animator->Controller() == nullptr) return nullptr;
        const int index = animator->Controller()->FindClip(clip);
        return index < 0 ? nullptr : &animator->Controller()->Clips()[static_cast<std::size_t>(index)];
    }

    // Returns the time of the first event with that name. The optional keeps a missing event
    // distinct from one placed at time 0.
    static std::optional<float> EventTime(const AnimationClip& clip, std::string_view event) {
        for (const AnimationEventDef& e : clip.events)
            if (e.name == event) return e.time;
        return std::nullopt;
    }

    // A missing collider and a collider of another shape both read as 0, so the "greater than"
    // checks on a radius fail for them too.
    static float Radius(const GameObject& object) {
        const Collider2D* c = object.GetComponent<Collider2D>();
        return c != nullptr && c->shape == ColliderShape::Circle ? c->radius : 0.0f;
    }

    // Static because SetUpTestSuite runs without a fixture object. WorldScene inherits these
    // members and runs the set-up again for its own suite.
    static inline int loadErrors_ = 0;
    static inline std::string firstProblem_;
};

TEST_F(SceneContent, EveryTemplateFileLoadsWithoutComplaint) {
    // Judges what SetUpTestSuite recorded. Nothing is loaded here, so a failure points at the
    // template files and not at this test.
    EXPECT_EQ(loadErrors_, 0) << firstProblem_;
    for (std::string_view name : {"enemies", "towers", "bullets", "effects", "world"})
        EXPECT_TRUE(std::filesystem::exists(AssetsFolder::File("scene/templates/" + std::string(name) + ".json")));
}

TEST_F(SceneContent, EveryTypeHasATemplateInItsGroup) {
    TemplateLibrary& library = TemplateLibrary::Get();
    for (std::string_view name : kEnemyTemplateNames) EXPECT_EQ(library.GroupOf(name), "enemies") << name;
    for (int i = 0; i < kTowerTypeCount; ++i) {
        // The retired tower keeps its index so that later names still line up with the
        // enumeration, but it must have no template.
        if (i == test::kRetiredTower) {
            EXPECT_FALSE(library.Has(kTowerTemplateNames[i]));
            continue;
        }
        EXPECT_EQ(library.GroupOf(kTowerTemplateNames[i]), "towers") << kTowerTemplateNames[i];
    }
    for (std::string_view name : kBulletTemplateNames) EXPECT_EQ(library.GroupOf(name), "bullets") << name;
    for (std::string_view name : {"DamageNumber", "Coin", "Shockwave", "IceCreamSplash", "MapleSplash", "Dizzy"})
        EXPECT_EQ(library.GroupOf(name), "effects") << name;
    for (std::string_view name : {"TowerSpot", "Portal", "Recipe", "PathSegment", "RangeCircle"})
        EXPECT_EQ(library.GroupOf(name), "world") << name;
}

TEST_F(SceneContent, EnemiesWalkGetHitAndDieOnCue) {
    // The start values lie outside the expected radii, so the first boss and the first ordinary
    // kind replace them. They are compared after the loop, once all kinds have been seen.
    float largestOrdinary = 0.0f, smallestBoss = 1e9f;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const std::string_view name = kEnemyTemplateNames[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(name));
        const GameObject& enemy = Template(name);
        ASSERT_NE(enemy.GetComponent<Collider2D>(), nullptr);
        EXPECT_EQ(enemy.GetComponent<Collider2D>()->shape, ColliderShape::Circle);
        EXPECT_GT(Radius(enemy), 0.1f);
        // The bar sits on a child: the enemy hides that object while it is unhurt.
        const HealthBar* bar = enemy.GetComponentInChildren<HealthBar>(true);
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(&bar->GetGameObject(), &enemy);
        EXPECT_NE(enemy.Find("DamageTextLocation"), nullptr);
        const GameObject* view = enemy.Find("View");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetComponent<Sprite>(), nullptr);
        EXPECT_EQ(view->GetComponent<Sprite>()->id, "enemy/" + std::string(name));
        EXPECT_NE(view->Find("Shadow"), nullptr);
        const AnimationClip* walk = Clip(*view, "Walk");
        ASSERT_NE(walk, nullptr);
        EXPECT_TRUE(walk->loop);
        EXPECT_NE(Clip(*view, "Hit"), nullptr);
        const AnimationClip* die = Clip(*view, "Die");
        ASSERT_NE(die, nullptr);
        EXPECT_FALSE(die->loop);
        // The body stays for 2 s after a kill; the die clip must be over before it goes.
        EXPECT_LT(die->length, 2.0f);
        const std::optional<float> died = EventTime(*die, "Died");
        ASSERT_TRUE(died.has_value());
        // The event has to sit at the very end of the clip. Placed earlier, it would announce the
        // death while the animation is still playing.
        EXPECT_FLOAT_EQ(*died, die->length);

        const auto type = static_cast<EnemyType>(i);
        // Checks both directions: a mini-boss without the effect fails, and so does any other kind
        // that has it.
        EXPECT_EQ(enemy.Find("MiniBossFX00") != nullptr, IsMiniBoss(type));
        // IsBoss is asked first. Of the remaining kinds, mini-bosses are left out, because they
        // are compared with their own base kind in the next test.
        if (IsBoss(type)) smallestBoss = std::min(smallestBoss, Radius(enemy));
        else if (!IsMiniBoss(type)) largestOrdinary = std::max(largestOrdinary, Radius(enemy));
    }
    EXPECT_GT(smallestBoss, largestOrdinary) << "every boss is bigger than every ordinary kind";
    // The behaviours that stop and go read their stop length from the template.
    for (std::string_view name : {"Wizard", "CookieRobot", "Hybrid"}) {
        const GameObject& enemy = Template(name);
        ASSERT_NE(enemy.GetComponent<Props>(), nullptr) << name;
        // The default of 0 makes a missing property fail the same check as one that is too short.
        EXPECT_GT(enemy.GetComponent<Props>()->GetFloat("pausesForDuration", 0.0f), 1.0f) << name;
    }
}

TEST_F(SceneContent, MiniBossesAreBiggerThanTheirKind) {
    // The order must follow the mini-boss block of kEnemyTemplateNames, which starts at index 22,
    // because the loop pairs the two by position. For k = 8 it compares name 30,
    // AstroGinger_MINIBOSS, with the name at AstroGinger's own index, 10. Inserting a kind in one
    // list alone would shift the pairs after it.
    constexpr std::array<EnemyType, 17> kOrdinary{
        EnemyType::Devil,       EnemyType::Tank,        EnemyType::Wizard,        EnemyType::Splitting,
        EnemyType::Splitting_L2, EnemyType::Splitting_L3, EnemyType::Speedy,       EnemyType::Hybrid,
        EnemyType::AstroGinger, EnemyType::CookieRobot, EnemyType::JetpackCookie, EnemyType::ForceField,
        EnemyType::CaveGinger,  EnemyType::Triceratop,  EnemyType::Indiana,       EnemyType::Fossil,
        EnemyType::Raptor};
    for (std::size_t k = 0; k < kOrdinary.size(); ++k) {
        const std::string_view mini = kEnemyTemplateNames[22 + k];
        const std::string_view base = kEnemyTemplateNames[static_cast<std::size_t>(kOrdinary[k])];
        EXPECT_GT(Radius(Template(mini)), Radius(Template(base))) << mini;
    }
}

// One row per tower that has a template. The retired one is left out because looking it up would
// throw.
struct TowerShot {
    TowerType type;
    bool releasesOnEvent;  // the bullet leaves at an animation event
};

TEST_F(SceneContent, TowersShootAndAnimatedKindsReleaseBeforeTheyReload) {
    const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
    ASSERT_TRUE(text.has_value());
    const std::optional<GameConfig::Root> config = GameConfigReader::Load(*text);
    ASSERT_TRUE(config.has_value());
    const TowerShot cases[] = {
        {TowerType::CookieJar, false}, {TowerType::Catapult, true},       {TowerType::RollingPinLauncher, true},
        {TowerType::Mixer, false},     {TowerType::IcingGun, false},      {TowerType::SteamBlaster, false},
        {TowerType::Scale, false},     {TowerType::Toaster, true},        {TowerType::DonutLauncher, false},
        {TowerType::Cake, false},      {TowerType::Gatling, false},       {TowerType::Maple, true},
    };
    // Card values are multipliers on the reload time, so the smallest is the fastest. Starting
    // from 1 means that cards which shorten nothing leave the reload as it is.
    float fastestShootout = 1.0f;
    for (const GameConfig::Card& card : config->balance.cards) fastestShootout = std::min(fastestShootout, card.world_shootout);
    for (const TowerShot& c : cases) {
        const std::string_view name = kTowerTemplateNames[static_cast<std::size_t>(c.type)];
        SCOPED_TRACE(std::string(name));
        const GameObject& tower = Template(name);
        EXPECT_NE(tower.Find("Emitter"), nullptr);
        const GameObject* base = tower.Find("Base");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(base->GetComponent<Sprite>(), nullptr);
        EXPECT_EQ(base->GetComponent<Sprite>()->id, "tower/" + std::string(name));
        EXPECT_NE(Clip(tower, "Idle"), nullptr);
        const AnimationClip* shot = Clip(tower, "Shot");
        ASSERT_NE(shot, nullptr);
        const std::optional<float> release = EventTime(*shot, "ReleaseBullet");
        const std::optional<float> reload = EventTime(*shot, "Reload");
        // Both events must be present on the kinds marked true and absent on the others, so a lone
        // ReleaseBullet or Reload fails in either case.
        EXPECT_EQ(release.has_value(), c.releasesOnEvent);
        EXPECT_EQ(reload.has_value(), c.releasesOnEvent);
        // The EXPECTs above let the test go on after a failure, so the optionals may still be
        // empty here and must be tested before they are read.
        if (release && reload) {
            EXPECT_LT(*release, *reload);
        }
        // The next shot is due `reload` seconds (shortened by the best Shootout card) after this
        // one started; a longer clip would still be holding its ammunition back.
        const float reloadSeconds = config->balance.towers[static_cast<std::size_t>(c.type)].reload * fastestShootout;
        // With a reload of 2 s and a best multiplier of 0.5, the clip would have to be shorter
        // than 1 s. Kinds without events are exempt, since their ammunition does not wait on the
        // clip.
        if (c.releasesOnEvent) {
            EXPECT_LT(shot->length, reloadSeconds) << "shot clip outlasts the reload";
        }
    }
    // These two kinds need a "firing" clip besides the "Shot" clip checked above.
    const AnimationClip* steam = Clip(Template("SteamBlaster"), "firing");
    ASSERT_NE(steam, nullptr);
    EXPECT_TRUE(EventTime(*steam, "SteamVisible").has_value());
    EXPECT_NE(Clip(Template("Mixer"), "firing"), nullptr);
}

TEST_F(SceneContent, BulletsCanTouchAndTheToastWaitsForItsRelease) {
    for (std::string_view name : kBulletTemplateNames) {
        const Collider2D* c = Template(name).GetComponent<Collider2D>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->isTrigger) << name;
        // Reads the radius directly instead of through Radius, so this check does not demand a
        // circle.
        EXPECT_GT(c->radius, 0.0f) << name;
    }
    // This clip belongs to the bullet template, not to the Toaster that fires it.
    const AnimationClip* shot = Clip(Template("Toast"), "Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(EventTime(*shot, "UnfreezeToastBullet").has_value());
    for (std::string_view variant : {"Variant0", "Variant1", "Variant2"})
        EXPECT_NE(Template("GatlingBullet").Find(variant), nullptr) << variant;
}

TEST_F(SceneContent, TowerSpotIsTappableAndKnowsWhereItsTowerStands) {
    const GameObject& spot = Template("TowerSpot");
    EXPECT_NE(spot.GetComponent<Clickable>(), nullptr);
    // The tap target needs a real size: a spot without a circle collider reads as 0 and fails
    // here.
    EXPECT_GT(Radius(spot), 0.2f);
    for (std::string_view child : {"TowerLocation", "LockedLevelText", "LockedSprite"})
        EXPECT_NE(spot.Find(child), nullptr) << child;
    EXPECT_NE(Template("Recipe").GetComponent<Clickable>(), nullptr);
    EXPECT_NE(Clip(Template("Portal"), "spawn"), nullptr) << "the portal answers every spawn";
    ASSERT_NE(Template("PathSegment").GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(Template("PathSegment").GetComponent<Sprite>()->id, "world/Path");
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    // Projects p onto the line through a and b, then clamps t so that the nearest point stays
    // between the ends. For a = (0, 0), b = (2, 0) and p = (5, 4), t is 10 / 4 = 2.5 and clamps to
    // 1; the nearest point is (2, 0) and the distance is the root of 9 + 16, which is 5. When a
    // equals b, t stays 0, which avoids a division by zero and gives the distance to a.
    const Vec2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    float t = len2 > 0.0f ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - (a.x + d.x * t), dy = p.y - (a.y + d.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

// Takes the minimum over consecutive node pairs. A path with fewer than two nodes has no segment
// and returns 1e9, so the world test asserts at least two nodes before calling this.
float PathDistance(Vec2 p, const std::vector<Vec2>& path) {
    float best = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i) best = std::min(best, SegmentDistance(p, path[i - 1], path[i]));
    return best;
}

// The margin shrinks the screen on all four sides, edge included: with 0.5, x may reach 2.3125 and
// y 4.5. Passing an object's radius checks that the whole object fits, not just its centre.
bool OnScreen(Vec2 p, float margin) {
    return std::fabs(p.x) <= kHalfWidth - margin && std::fabs(p.y) <= kHalfHeight - margin;
}

// The parameter is the world index handed to WorldLayout::Load. The templates come from the
// inherited suite set-up.
class WorldScene : public SceneContent, public ::testing::WithParamInterface<int> {};

TEST_P(WorldScene, PathStaysOnScreenAndSpotsStandBesideIt) {
    const std::optional<WorldLayout> layout = WorldLayout::Load(GetParam());
    ASSERT_TRUE(layout.has_value());
    const Sprite* segment = Template("PathSegment").GetComponent<Sprite>();
    ASSERT_NE(segment, nullptr);
    // The sprite's y size is taken as the width of the path, so half of it is how far the drawn
    // path reaches to either side of its centre line.
    const float pathHalfWidth = segment->size.y / 2;
    // The largest tower sets the clearance, because a layout has to leave room for whichever tower
    // the player puts on a spot. The retired kind is skipped, as Template would throw for it.
    float towerRadius = 0.0f;
    for (int i = 0; i < kTowerTypeCount; ++i)
        if (i != test::kRetiredTower) towerRadius = std::max(towerRadius, Radius(Template(kTowerTemplateNames[i])));
    const float spotRadius = Radius(Template("TowerSpot"));
    ASSERT_GT(towerRadius, 0.0f);

    ASSERT_GE(layout->path.size(), 2u);
    // Checking the nodes covers the stretches between them too: a straight segment whose ends lie
    // inside a rectangle cannot leave it.
    for (Vec2 node : layout->path) EXPECT_TRUE(OnScreen(node, pathHalfWidth)) << node.x << ", " << node.y;
    EXPECT_TRUE(OnScreen(layout->portal, 0.0f));
    EXPECT_TRUE(OnScreen(layout->recipe, 0.0f));
    // The walk starts at the portal and ends at the recipe.
    EXPECT_LT(std::hypot(layout->path.front().x - layout->portal.x, layout->path.front().y - layout->portal.y), 0.5f);
    // Allows up to half a unit between the last node and the recipe, the same tolerance as at the
    // portal.
    EXPECT_LT(std::hypot(layout->path.back().x - layout->recipe.x, layout->path.back().y - layout->recipe.y), 0.5f);

    // A spot from which a cookie jar cannot reach the path is of no use.
    const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
    ASSERT_TRUE(text.has_value());
    const std::optional<GameConfig::Root> config = GameConfigReader::Load(*text);
    ASSERT_TRUE(config.has_value());
    const float jarRange = config->balance.towers[static_cast<std::size_t>(TowerType::CookieJar)].range;
    for (const TowerSpotLayout& s : layout->towerSpots) {
        SCOPED_TRACE("spot " + std::to_string(s.id));
        EXPECT_TRUE(OnScreen(s.position, spotRadius));
        // A tower touches the path when its centre is closer than its radius plus half the path's
        // width. The spot and the tower standing on it can have different positions, so both are
        // measured.
        EXPECT_GE(PathDistance(s.position, layout->path), towerRadius + pathHalfWidth);
        EXPECT_GE(PathDistance(s.towerPosition, layout->path), towerRadius + pathHalfWidth);
        // Together with the line above, this leaves a band for the tower: far enough not to cover
        // the path, near enough for the cookie jar's range.
        EXPECT_LE(PathDistance(s.towerPosition, layout->path), jarRange);
        for (const TowerSpotLayout& other : layout->towerSpots) {
            // Compares each pair once and skips the spot itself, whose distance of 0 would
            // otherwise fail.
            if (other.id <= s.id) continue;
            // Two circles of equal radius stop overlapping when their centres are two radii apart,
            // which also keeps a tap from hitting both spots.
            EXPECT_GE(std::hypot(s.position.x - other.position.x, s.position.y - other.position.y), 2 * spotRadius)
                << "overlaps spot " << other.id;
        }
    }
}

// A new world is covered here after its index is added to this list.
INSTANTIATE_TEST_SUITE_P(Worlds, WorldScene, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace ok
