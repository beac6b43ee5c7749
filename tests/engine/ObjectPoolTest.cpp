/*
 * Exercises the pool through its public calls against a real scene. Each test builds a local pool
 * that clones the fixture's prefab under the container, takes objects out with Get, hands them
 * back with Return and then compares counts, active flags, parents and references. The later tests
 * destroy objects, the container or the pool itself in an awkward order, because the objects
 * belong to the scene tree while the pool only keeps track of them. The prefab belongs to the
 * fixture, so it outlives the pools.
 */
#include "engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Sprite.h"
#include "platform/Log.h"
#include "engine/EngineFixture.h"

namespace ok {
namespace {

// The prefab deliberately lacks this component, so the pool has to add it to each clone.
class Pooled : public Component {
public:
    int lives = 0;
};

class ObjectPoolTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        container = &scene->CreateObject("Container");
        // Built directly rather than through the scene, so it is a template and does not count
        // among the container's children.
        prefab = std::make_unique<GameObject>("Coin");
        prefab->AddComponent<Sprite>().id = "fx/Coin";
        prefab->GetTransform().SetLocalPosition({1, 2, 3});
    }
    GameObject* container = nullptr;
    std::unique_ptr<GameObject> prefab;
};

TEST_F(ObjectPoolTest, MakesItsObjectsUpFrontInactiveUnderTheContainer) {
    ObjectPool<Pooled> pool(container, *prefab, 3);
    EXPECT_EQ(pool.CountAll(), 3u);
    EXPECT_EQ(pool.CountActive(), 0u);
    ASSERT_EQ(container->ChildCount(), 3u);
    for (const auto& child : container->Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_EQ(child->Name(), "Coin");
        EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(1, 2, 3));  // the template's local placement
        ASSERT_NE(child->GetComponent<Sprite>(), nullptr);
        EXPECT_EQ(child->GetComponent<Sprite>()->id, "fx/Coin");
        EXPECT_NE(child->GetComponent<Pooled>(), nullptr);  // added because the template lacks it
    }
}

TEST_F(ObjectPoolTest, HandsOutTheIdleObjectReturnedLastAndGrowsOnDemandKeepingWhatItMade) {
    ObjectPool<Pooled> pool(container, *prefab, 2);
    Pooled* a = pool.Get();
    Pooled* b = pool.Get();
    EXPECT_FALSE(pool.HasAvailableObject());
    Pooled* c = pool.Get();  // beyond the initial count
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.CountAll(), 3u);
    EXPECT_EQ(pool.CountActive(), 3u);
    EXPECT_TRUE(c->GetGameObject().ActiveSelf());

    pool.Return(b, false);
    // Returning b, a, c and getting back c, a, b pins the whole last-in, first-out order, not just
    // the first object.
    pool.Return(a, false);
    pool.Return(c, false);
    EXPECT_EQ(pool.CountActive(), 0u);
    EXPECT_EQ(pool.CountAll(), 3u);  // never shrinks
    // Returned last, handed out first: the object still warm in the cache.
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.CountAll(), 3u);
}

TEST_F(ObjectPoolTest, ReservingGrowsToTheTotalOnceAndNeverShrinks) {
    ObjectPool<Pooled> pool(container, *prefab, 2);
    Pooled* held = pool.Get();
    // The argument is a total, not an increment: 2 objects exist, so 3 are added to make 5. With
    // one held, 4 are idle. Reserve(3) below is already satisfied and does nothing.
    pool.Reserve(5);
    EXPECT_EQ(pool.CountAll(), 5u);
    EXPECT_EQ(pool.IdleCount(), 4u);  // the one handed out stays out
    for (Pooled* p : pool.Objects()) {
        EXPECT_EQ(p->GetGameObject().ActiveSelf(), p == held);
    }
    pool.Reserve(3);
    EXPECT_EQ(pool.CountAll(), 5u);
}

TEST_F(ObjectPoolTest, ReturnDeactivatesAndIgnoresNullDoubleAndForeignObjects) {
    ObjectPool<Pooled> pool(container, *prefab, 1);
    ObjectPool<Pooled> other(container, *prefab, 1);
    Pooled* a = pool.Get();
    pool.Return(a, false);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    // The pool has to recognise an object that is already idle; the idle count of 1 below shows
    // that neither this call nor the next two queued anything.
    pool.Return(a, false);        // twice
    pool.Return(static_cast<Pooled*>(nullptr), false);  // nothing
    Pooled* foreign = other.Get();
    pool.Return(foreign, false);  // not ours
    EXPECT_TRUE(foreign->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1u);
    // Had the double return been queued, the same object would come out twice.
    Pooled* first = pool.Get();
    Pooled* second = pool.Get();
    EXPECT_NE(first, second);
}

TEST_F(ObjectPoolTest, ReturningKillsReferencesFromTheObjectsPreviousLife) {
    ObjectPool<Pooled> pool(container, *prefab, 1);
    Pooled* enemy = pool.Get();
    // Both kinds of reference are taken before the return: one to the component, one to its
    // object. Recycling keeps the address, so a plain pointer could not tell the old life from the
    // new one.
    Ref<Pooled> target(enemy);
    ObjectRef object = enemy->GetGameObject().Ref();
    ASSERT_TRUE(target);
    pool.Return(enemy, false);
    EXPECT_FALSE(target);
    EXPECT_FALSE(object);
    Pooled* again = pool.Get();
    ASSERT_EQ(again, enemy);  // the same object, recycled
    EXPECT_FALSE(target);     // still dead: it was the old life
    EXPECT_TRUE(Ref<Pooled>(again));
}

TEST_F(ObjectPoolTest, ReturnMovesBackUnderTheContainerOnlyWhenAsked) {
    ObjectPool<Pooled> pool(container, *prefab, 2);
    GameObject& elsewhere = scene->CreateObject("Elsewhere");
    Pooled* a = pool.Get();
    Pooled* b = pool.Get();
    a->GetGameObject().SetParent(&elsewhere);
    b->GetGameObject().SetParent(&elsewhere);
    pool.Return(a, true);
    // Any component of the object will do for a return; here it is the Transform instead of the
    // Pooled component.
    pool.Return(&b->GetTransform(), false);
    EXPECT_EQ(a->GetGameObject().Parent(), container);
    EXPECT_EQ(b->GetGameObject().Parent(), &elsewhere);
}

TEST_F(ObjectPoolTest, ForgetsObjectsDestroyedBehindItsBack) {
    ObjectPool<Pooled> pool(container, *prefab, 2);
    Pooled* active = pool.Get();
    GameObject* idle = nullptr;
    // Of the two children one is handed out, so the other must be the idle one.
    for (const auto& child : container->Children()) {
        if (child.get() != &active->GetGameObject()) idle = child.get();
    }
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(&active->GetGameObject(), idle);
    GameObject::Destroy(idle);
    // Until the end of the frame the doomed idle object is still queued; it must not come out.
    Pooled* next = pool.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(&next->GetGameObject(), idle);
    GameObject::DestroyImmediate(&active->GetGameObject());
    Frames(1);
    // Two made up front plus one on demand is 3; the idle one went at the end of the frame and the
    // active one at once, which leaves 1.
    EXPECT_EQ(pool.CountAll(), 1u);  // only the one made on demand is left
    EXPECT_EQ(pool.CountActive(), 1u);
    for (Pooled* p : pool.Objects()) EXPECT_TRUE(Ref<Pooled>(p));
}

TEST_F(ObjectPoolTest, APoolGoneBeforeItsObjectsLeavesThemSafe) {
    Pooled* survivor = nullptr;
    {
        ObjectPool<Pooled> pool(container, *prefab, 2);
        survivor = pool.Get();
    }
    // The pool's destructor has to clear the owner link on its objects, or destroying them later
    // would call through a dangling pointer.
    EXPECT_EQ(survivor->GetGameObject().PoolOwner(), nullptr);
    GameObject::DestroyImmediate(container);  // must not call into the dead pool
    SUCCEED();
}

TEST_F(ObjectPoolTest, APoolWhoseContainerDiedRefusesToGrowInsteadOfTouchingIt) {
    LogCapture log;
    ObjectPool<Pooled> pool(container, *prefab, 1);
    GameObject::DestroyImmediate(container);
    // The pool's object was a child of the container and died with it. Get must therefore make a
    // new one, finds no container to put it under, logs one error and returns null.
    EXPECT_EQ(pool.CountAll(), 0u);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ObjectPoolTest, CycleKeepsEveryObjectDistinct) {
    ObjectPool<Pooled> pool(container, *prefab, 4);
    std::vector<Pooled*> out;
    // The first round grows the pool from 4 to 6 objects, and later rounds reuse those 6. Handing
    // out is counted per Get, so 50 rounds of 6 give 300.
    for (int round = 0; round < 50; ++round) {
        out.clear();
        std::set<Pooled*> seen;
        for (int i = 0; i < 6; ++i) {
            out.push_back(pool.Get());
            EXPECT_TRUE(seen.insert(out.back()).second);
        }
        for (Pooled* p : out) pool.Return(p, true);
    }
    EXPECT_EQ(pool.CountAll(), 6u);
    EXPECT_EQ(pool.HandedOutCount(), 300u);
}

}  // namespace
}  // namespace ok
