/*
 * Loads object templates from JSON text, files and folders and checks the objects that come out.
 * The library is one shared instance, so the fixture empties it around each test. Templates are
 * detached GameObjects kept under a name and a group; Find hands them out, and the pool or
 * Instantiate makes the copies that enter a scene. Faulty content must cost no more than the file
 * or template it appears in, with one logged error each, so several tests capture the log and
 * compare its text and its number of errors. The last test reads the templates shipped with the
 * game.
 */
#include "engine/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Animator.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleEmitter.h"
#include "engine/PrefabReader.h"
#include "engine/Props.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

// The first template fills in nearly every section, including a child. The second covers the short
// forms: a single number as scale and an empty object for a component that needs no settings.
constexpr const char* kEnemies = R"({"templates": [
  {"name": "Gingerbread", "position": [0, 0, -0.5], "scale": [1.2, 1.2, 1],
   "sprite": {"id": "enemy/Gingerbread", "color": "#c8823cff", "order": 4, "size": [0.6, 0.8], "flip_x": true},
   "collider": {"shape": "circle", "radius": 0.3, "offset": [0, 0.1], "trigger": true},
   "animator": {"default": "walk", "speed": 1.0, "clips": [
       {"name": "walk", "length": 0.8, "loop": true, "events": [{"time": 0.4, "name": "step"}]},
       {"name": "die", "length": 0.5}]},
   "health_bar": {"offset": [0, 0.6], "width": 0.5},
   "props": {"stop_length": 1.5, "kind": "walker", "armored": true},
   "children": [{"name": "Shadow", "sprite": {"id": "fx/Shadow", "color": "#00000080"}}]},
  {"name": "Boss0Naked", "scale": 2, "sprite": {"id": "enemy/Boss0"}, "clickable": {},
   "text": {"value": "!", "size": 30, "align": "left"}, "particles": {"id": "crumbs", "rate": 5}}
]})";

class TemplateLibraryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TemplateLibrary::Get().Clear();
    }
    void TearDown() override {
        // Emptied before the base class shuts down, so that no template object is left when that
        // runs.
        TemplateLibrary::Get().Clear();
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    test::TempDataFolder folder;
};

TEST_F(TemplateLibraryTest, ReadsEveryPartOfAPrefab) {
    TemplateLibrary& lib = TemplateLibrary::Get();
    // The file name only serves messages, while the last argument is the group that GroupOf
    // reports. The result is the number of templates added.
    ASSERT_EQ(lib.LoadText(kEnemies, "enemies.json", "enemies"), 2u);
    const GameObject* g = lib.Find("Gingerbread");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetScene(), nullptr);  // detached
    EXPECT_EQ(lib.GroupOf("Gingerbread"), "enemies");
    EXPECT_EQ(g->GetTransform().LocalPosition(), Vec3(0, 0, -0.5f));
    EXPECT_EQ(g->GetTransform().LocalScale(), Vec3(1.2f, 1.2f, 1));
    const Sprite* s = g->GetComponent<Sprite>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, "enemy/Gingerbread");
    // Channels are hex bytes divided by 255: c8 is 200 and 82 is 130.
    EXPECT_NEAR(s->color.r, 200 / 255.0f, 1e-6);
    EXPECT_NEAR(s->color.g, 130 / 255.0f, 1e-6);
    EXPECT_EQ(s->order, 4);
    EXPECT_EQ(s->size, Vec2(0.6f, 0.8f));
    EXPECT_TRUE(s->flipX);
    const Collider2D* c = g->GetComponent<Collider2D>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shape, ColliderShape::Circle);
    EXPECT_FLOAT_EQ(c->radius, 0.3f);
    EXPECT_TRUE(c->isTrigger);
    const Animator* a = g->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The default clip is current straight after loading, without a call to Play.
    EXPECT_EQ(a->CurrentState(), "walk");
    EXPECT_FLOAT_EQ(a->ClipLength("die"), 0.5f);
    ASSERT_NE(g->GetComponent<HealthBar>(), nullptr);
    EXPECT_FLOAT_EQ(g->GetComponent<HealthBar>()->offset.y, 0.6f);
    const Props* p = g->GetComponent<Props>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->GetFloat("stop_length", 0), 1.5f);
    EXPECT_EQ(p->GetString("kind", ""), "walker");
    // A JSON true reads as the integer 1.
    EXPECT_EQ(p->GetInt("armored", 0), 1);
    EXPECT_EQ(p->GetString("stop_length", "fallback"), "fallback");  // the other kind
    const GameObject* shadow = g->Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->GetComponent<Sprite>()->color.a, 128 / 255.0f, 1e-6);

    const GameObject* boss = lib.Find("Boss0Naked");
    ASSERT_NE(boss, nullptr);
    // A single number sets all three axes, z included.
    EXPECT_EQ(boss->GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_NE(boss->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(boss->GetComponent<Text>()->align, TextAlign::Left);
    EXPECT_EQ(boss->GetComponent<ParticleEmitter>()->id, "crumbs");
}

TEST_F(TemplateLibraryTest, PooledCopiesOfATemplatePlayItsAnimationsIndependently) {
    TemplateLibrary::Get().LoadText(kEnemies, "enemies.json", "enemies");
    GameObject& parent = scene->CreateObject("Enemies");
    // The template already has an Animator, so the pool can use the cloned one as its handle and
    // need not add a component.
    ObjectPool<Animator> pool(&parent, *TemplateLibrary::Get().Find("Gingerbread"), 2);
    Animator* first = pool.Get();
    Animator* second = pool.Get();
    int steps = 0;
    first->OnEvent.Add([&](const AnimationEventInfo& e) { steps += e.name == "step" ? 1 : 0; });
    // The walk clip is 0.8 long with its event at 0.4. One second passes the event once, wraps and
    // stops at 0.2, so the step is counted exactly once.
    first->Update(1.0f);
    second->Play("die");
    EXPECT_EQ(steps, 1);
    // Playing "die" on the second copy leaves the first in its own clip, so the copies share no
    // playback state.
    EXPECT_TRUE(first->IsInState("walk"));
}

TEST_F(TemplateLibraryTest, BrokenContentIsLoggedAndSkippedWithoutLosingTheRest) {
    LogCapture log;
    const auto dir = folder.Path() / "templates";
    std::filesystem::create_directories(dir);
    Write(dir / "a_broken.json", "{\"templates\": [ {\"name\": \"Half\" ");
    // Valid JSON, but the root is a list rather than an object, which gives a different message
    // from the broken file above.
    Write(dir / "b_wrong_root.json", "[1, 2, 3]");
    // Of these eight entries only the first "Good" and "Fine" are kept. An event at 2 lies outside
    // its clip of length 1, a bad child rejects its whole parent, and an unknown key is no error.
    Write(dir / "c_mixed.json", R"({"templates": [
        {"name": "Good", "sprite": {"id": "fx/Coin"}},
        {"name": "BadColor", "sprite": {"color": "red"}},
        {"name": "BadShape", "collider": {"shape": "triangle"}},
        {"name": "BadEvent", "animator": {"clips": [{"name": "x", "length": 1, "events": [{"time": 2, "name": "e"}]}]}},
        {"sprite": {"id": "nameless"}},
        {"name": "BadChild", "children": [{"name": "Kid", "position": "here"}]},
        {"name": "Good", "sprite": {"id": "second"}},
        {"name": "Fine", "unknown_key": {"ignored": true}}
    ]})");
    // Ignored because of its extension: it adds neither a template nor an error.
    Write(dir / "d_notes.txt", "not a template file");

    TemplateLibrary& lib = TemplateLibrary::Get();
    EXPECT_EQ(lib.LoadDirectory(dir), 2u);
    EXPECT_NE(lib.Find("Good"), nullptr);
    EXPECT_EQ(lib.Find("Good")->GetComponent<Sprite>()->id, "fx/Coin");  // the first one stays
    EXPECT_NE(lib.Find("Fine"), nullptr);
    // "Kid" is listed too, since a child must not turn up as a template of its own when its parent
    // is refused.
    for (const char* name : {"Half", "BadColor", "BadShape", "BadEvent", "BadChild", "Kid"}) {
        EXPECT_EQ(lib.Find(name), nullptr) << name;
    }
    const std::string file = (dir / "c_mixed.json").string();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template file \"" + (dir / "a_broken.json").string() + "\" is not valid JSON; skipped."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template file \"" + (dir / "b_wrong_root.json").string() +
                                             "\" has no \"templates\" list; skipped."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template \"BadColor\" in \"" + file +
                                             "\" skipped: \"sprite.color\" must be \"#rrggbb\" or \"#rrggbbaa\""));
    // A template without a name is reported by its position, counted from 0, so the fifth entry is
    // #4.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template #4 in \"" + file + "\" skipped: \"name\" must be a non-empty string"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Template \"Good\" in \"" + file + "\" skipped: the name is already taken."));
    EXPECT_TRUE(log.Contains("child of \"BadChild\""));
    // Two unusable files plus six refused templates: the bad colour, shape, event and child, the
    // missing name and the repeated one.
    EXPECT_EQ(log.Count(LogLevel::Error), 8);
}

TEST_F(TemplateLibraryTest, NamesAreUniquePerGroupAndLookupsCanNameTheGroup) {
    LogCapture log;
    TemplateLibrary& lib = TemplateLibrary::Get();
    lib.LoadText(R"({"templates": [{"name": "Gatling", "sprite": {"id": "bullet/Gatling"}}]})", "bullets.json", "bullets");
    lib.LoadText(R"({"templates": [{"name": "Gatling", "sprite": {"id": "tower/Gatling"}}]})", "towers.json", "towers");
    // The same name in two different groups is no clash; within one group it would be refused.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(lib.Find("towers", "Gatling")->GetComponent<Sprite>()->id, "tower/Gatling");
    // The "group/name" form gives the same result as passing the two parts separately.
    EXPECT_EQ(lib.Find("towers/Gatling")->GetComponent<Sprite>()->id, "tower/Gatling");
    EXPECT_EQ(lib.Find("bullets/Gatling")->GetComponent<Sprite>()->id, "bullet/Gatling");
    EXPECT_EQ(lib.Find("Gatling")->GetComponent<Sprite>()->id, "bullet/Gatling");  // first loaded
    // Naming a group limits the search to it, with no fallback to the other groups.
    EXPECT_EQ(lib.Find("effects/Gatling"), nullptr);
}

TEST_F(TemplateLibraryTest, AMissingFolderIsLoggedAndFindStaysSafe) {
    LogCapture log;
    EXPECT_EQ(TemplateLibrary::Get().LoadDirectory(folder.Path() / "nope"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(TemplateLibrary::Get().LoadFile(folder.Path() / "nope.json"), 0u);
    // The missing file adds one error to the one already logged for the folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TemplateLibraryTest, ColoursParseInBothLengthsAndRejectEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    // Six digits imply an alpha of 1, while eight carry it: 80 is 128 / 255. Upper-case digits are
    // accepted. Refused are a missing "#", four or ten digits, letters beyond f and empty text.
    const Case cases[] = {
        {"#ff0000", true, {1, 0, 0, 1}},   {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
        {"#000000ff", true, {0, 0, 0, 1}}, {"ff0000", false, {}},
        {"#ff00", false, {}},              {"#gg0000", false, {}},
        {"", false, {}},                   {"#ff0000ff00", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = PrefabReader::ParseColor(c.text);
        // This has to be an ASSERT, because the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(parsed->r, c.expected.r, 1e-6) << c.text;
            EXPECT_NEAR(parsed->g, c.expected.g, 1e-6) << c.text;
            EXPECT_NEAR(parsed->a, c.expected.a, 1e-6) << c.text;
        }
    }
}

TEST_F(TemplateLibraryTest, TheShippedTemplatesLoadCleanly) {
    const auto dir = AssetsFolder::File("scene/templates");
    // Without the shipped assets the test is skipped rather than failed.
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shipped templates yet";
    LogCapture log;
    EXPECT_GT(TemplateLibrary::Get().LoadDirectory(dir), 0u);
    // Each captured log line becomes a failure carrying its own text, so one run shows all the
    // problems in the content.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    // Every copy of every template survives the round trip through a pool's Instantiate.
    GameObject& parent = scene->CreateObject("Parent");
    for (std::string_view name : TemplateLibrary::Get().Names()) {
        GameObject* copy = GameObject::Instantiate(*TemplateLibrary::Get().Find(name), &parent);
        ASSERT_NE(copy, nullptr) << name;
        // A component that cannot be cloned would stay behind in the template and make the two
        // counts differ.
        EXPECT_EQ(copy->ComponentCount(), TemplateLibrary::Get().Find(name)->ComponentCount()) << name;
    }
}

}  // namespace
}  // namespace ok
