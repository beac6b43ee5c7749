/*
 * Checks when scene changes take effect and what survives them. The fixture registers a builder
 * under the name "Main"; loading runs that builder on a new Scene, which replaces the active one.
 * Outside a frame LoadSceneImmediate switches at once, while a request made during a frame or from
 * inside a builder waits for the end of a frame. Pointers into the old scene are invalid after the
 * switch, so the tests use an ObjectRef to see that its objects are gone.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Routines.h"
#include "engine/Tweens.h"
#include "platform/Log.h"

namespace ok {
namespace {

// Stands in for the few statics the battle keeps across reloads.
struct ProcessState {
    static inline int battlesBuilt = 0;
    static inline bool enteredApp = false;
};

class SceneManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These statics last as long as the process, so without a reset the counts of one test
        // would leak into the next.
        ProcessState::battlesBuilt = 0;
        ProcessState::enteredApp = false;
        SceneManager::Get().RegisterBuilder("Main", [](Scene& s) {
            ++ProcessState::battlesBuilt;
            GameObject& battle = s.CreateObject("Battle");
            battle.CreateChild("Enemies");
            // Set by the first update rather than by the build, so it tells a scene that has run
            // from one that was only built.
            s.OnUpdate.Add([](float) { ProcessState::enteredApp = true; });
        });
    }
};

TEST_F(SceneManagerTest, LoadingMainAtTheEndOfTheFrameBuildsAFreshSceneAndKeepsStatics) {
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate("Main"));
    Scene* first = SceneManager::Get().ActiveScene();
    const ObjectRef oldBattle = first->Find("Battle")->Ref();
    Frames(1);
    ASSERT_TRUE(ProcessState::enteredApp);

    bool sameSceneAfterRequest = false;
    // Runs just once: the handler belongs to the first scene and goes away with it at the end of
    // this frame.
    first->OnUpdate.Add([&](float) {
        SceneManager::Get().LoadScene("Main");
        // The frame that asked finishes on the old scene.
        sameSceneAfterRequest = SceneManager::Get().ActiveScene() == first && oldBattle.IsAlive();
    });
    Frames(1);
    EXPECT_TRUE(sameSceneAfterRequest);
    Scene* second = SceneManager::Get().ActiveScene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Serial(), 0u);
    EXPECT_FALSE(oldBattle);
    ASSERT_NE(second->Find("Battle/Enemies"), nullptr);
    // One build for the immediate load and one for the deferred one.
    EXPECT_EQ(ProcessState::battlesBuilt, 2);
    EXPECT_TRUE(ProcessState::enteredApp);  // statics survive
    EXPECT_FALSE(SceneManager::Get().IsLoadPending());
}

TEST_F(SceneManagerTest, WorkBoundToTheOldSceneDiesWithItWhilePersistentWorkGoesOn) {
    SceneManager::Get().LoadSceneImmediate("Main");
    GameObject* battle = SceneManager::Get().ActiveScene()->Find("Battle");
    int sceneBound = 0, owned = 0, persistent = 0, tweened = 0;
    // Without options a routine is bound to the scene that is active when it starts; the
    // persistent option below lifts that.
    Routines::Get().Delay(0.5f, [&] { ++sceneBound; });
    Routines::Get().Delay(0.5f, [&] { ++owned; }, {.owner = battle});
    Routines::Get().Delay(0.5f, [&] { ++persistent; }, {.persistent = true});
    Tweens::Get().Value(0, 1, 0.5f, [&](float) { ++tweened; });

    SceneManager::Get().LoadScene("Main");
    Frames(1);  // the load happens at the end of this frame
    // The tween may already have run during the frame that ended in the load, so only calls after
    // the switch are counted.
    tweened = 0;
    Frames(60);
    EXPECT_EQ(sceneBound, 0);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(tweened, 0);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndChangeNothing) {
    LogCapture log;
    SceneManager::Get().LoadSceneImmediate("Main");
    Scene* current = SceneManager::Get().ActiveScene();
    SceneManager::Get().LoadScene("Nowhere");
    EXPECT_FALSE(SceneManager::Get().LoadSceneImmediate("Nowhere"));
    Frames(1);
    EXPECT_EQ(SceneManager::Get().ActiveScene(), current);
    // One error per refused request. The frame in between adds none, so an unknown name is not
    // kept as pending.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene \"Nowhere\" is not known; nothing is loaded."));
}

TEST_F(SceneManagerTest, ImmediateLoadDuringAFrameWaitsForTheEndOfIt) {
    SceneManager::Get().LoadSceneImmediate("Main");
    Scene* current = SceneManager::Get().ActiveScene();
    bool unchanged = false;
    current->OnUpdate.Add([&](float) {
        // Switching here would destroy the scene whose OnUpdate is being run, along with this very
        // handler.
        SceneManager::Get().LoadSceneImmediate("Main");
        unchanged = SceneManager::Get().ActiveScene() == current;
    });
    Frames(1);
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(ProcessState::battlesBuilt, 2);
}

TEST_F(SceneManagerTest, ABuilderAskingForALoadGetsItAtTheEndOfTheNextFrame) {
    int built = 0;
    SceneManager::Get().RegisterBuilder("GameConfigs", [&](Scene& s) {
        ++built;
        s.CreateObject("Picker");
        // The builder is still filling s at this point. Only the first build asks, so a rebuild
        // would not request again.
        if (built == 1) SceneManager::Get().LoadSceneImmediate("Main");  // must not pull the scene away
    });
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate("GameConfigs"));
    ASSERT_NE(SceneManager::Get().ActiveScene()->Find("Picker"), nullptr);
    // The request is kept by name until a frame ends, and the scene under construction is
    // completed first.
    EXPECT_EQ(SceneManager::Get().PendingScene(), "Main");
    Frames(1);
    EXPECT_EQ(SceneManager::Get().ActiveScene()->Name(), "Main");
    EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace ok
