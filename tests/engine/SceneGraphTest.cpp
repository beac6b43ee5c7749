/*
 * Covers the object tree: deferred and immediate destruction, name lookup, cloning, reparenting,
 * activity and component access. Objects are created in the fixture's scene, which owns them, and
 * the tests hold plain references or weak ones (ObjectRef, Ref) to see what survives. Destroy only
 * marks an object and the mark is acted on when a frame ends, so tests that use it run a frame
 * before checking the result, while DestroyImmediate acts on the spot. Small local components
 * count destructions, carry clonable data or cause trouble while being destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Props.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace ok {
namespace {

using SceneGraphTest = test::EngineTest;

// Counts its own destruction in an int supplied by the test, which must outlive the component;
// with a null pointer it counts nothing. It derives straight from Component, so Instantiate does
// not copy it.
class Marker : public Component {
public:
    explicit Marker(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Marker() override {
        if (destroyed_ != nullptr) ++*destroyed_;
    }

private:
    int* destroyed_;
};

// Deriving through CloneableComponent with its own type is what lets Instantiate carry this
// component and its value into a copy.
class Health : public CloneableComponent<Health> {
public:
    int value = 10;
};

TEST_F(SceneGraphTest, DestroyIsDeferredToTheEndOfTheFrameButReferencesDieAtOnce) {
    int destroyed = 0;
    GameObject& enemy = scene->CreateObject("Enemy");
    enemy.AddComponent<Marker>(&destroyed);
    GameObject& child = enemy.CreateChild("Shadow");
    child.AddComponent<Marker>(&destroyed);
    const ObjectRef enemyRef = enemy.Ref();
    const ObjectRef childRef = child.Ref();

    bool stillThereDuringFrame = false;
    scene->OnUpdate.Add([&](float) {
        // Get returns null once the enemy is gone, so the handler is harmless in any further
        // frame.
        if (GameObject* e = enemyRef.Get()) GameObject::Destroy(e);
        stillThereDuringFrame = destroyed == 0 && scene->RootCount() == 1;
    });
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_TRUE(stillThereDuringFrame);
    // One for the enemy's Marker and one for its child's: destroying an object takes its whole
    // subtree.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scene->RootCount(), 0u);
    EXPECT_FALSE(enemyRef);
    EXPECT_FALSE(childRef);
}

TEST_F(SceneGraphTest, MarkedObjectsAreInvisibleToLookupsAndDestroyingTwiceIsHarmless) {
    GameObject& a = scene->CreateObject("Tower");
    GameObject::Destroy(&a);
    GameObject::Destroy(&a);
    EXPECT_TRUE(a.IsDestroyPending());
    EXPECT_FALSE(a.Ref());  // a reference taken after marking is dead too
    EXPECT_EQ(scene->Find("Tower"), nullptr);
    // The second Destroy call did not add a second mark.
    EXPECT_EQ(GameObject::MarkedCount(), 1u);
    Frames(1);
    EXPECT_EQ(GameObject::MarkedCount(), 0u);
}

TEST_F(SceneGraphTest, MarkingAParentAndItsChildDestroysEachOnce) {
    int destroyed = 0;
    GameObject& parent = scene->CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    child.AddComponent<Marker>(&destroyed);
    GameObject::Destroy(&child);
    // Destroying the parent deletes the child with it, so the child's own earlier mark must not
    // lead to a second delete.
    GameObject::Destroy(&parent);
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(SceneGraphTest, DestroyImmediateOfAMarkedObjectLeavesNothingDangling) {
    GameObject& parent = scene->CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    GameObject::Destroy(&child);
    GameObject::DestroyImmediate(&parent);
    // Destroying the parent at once must also drop the pending mark of the child that goes with
    // it.
    EXPECT_EQ(GameObject::MarkedCount(), 0u);
    Frames(1);  // would touch freed memory if the child were still marked
    EXPECT_EQ(scene->RootCount(), 0u);
}

// A component that, like a careless game component, destroys things while it is destroyed.
class DestroysOnDestruction : public Component {
public:
    explicit DestroysOnDestruction(GameObject* other) : other_(other) {}
    // Asks to destroy the object it sits on, which is already being torn down, and then another
    // one. Neither request may leave a mark on an object that is about to be freed.
    ~DestroysOnDestruction() override {
        GameObject::Destroy(&GetGameObject());
        if (other_ != nullptr) GameObject::Destroy(other_);
    }

private:
    GameObject* other_;
};

TEST_F(SceneGraphTest, DestroyCalledFromADestructorNeitherDoubleFreesNorDangles) {
    GameObject& parent = scene->CreateObject("Parent");
    GameObject& sibling = parent.CreateChild("Sibling");
    GameObject& child = parent.CreateChild("Child");
    // The sibling belongs to the tree that is dying anyway, whereas the outsider below is a
    // separate root that gets marked while the end-of-frame destruction is already under way.
    child.AddComponent<DestroysOnDestruction>(&sibling);
    GameObject& outsider = scene->CreateObject("Outsider");
    parent.AddComponent<DestroysOnDestruction>(&outsider);
    GameObject::Destroy(&parent);
    Frames(2);
    EXPECT_EQ(GameObject::MarkedCount(), 0u);
    EXPECT_EQ(scene->RootCount(), 0u);  // the outsider went in the next round of the same frame
}

TEST_F(SceneGraphTest, FindsByNameDepthFirstAndByPathOfDirectChildren) {
    GameObject& ui = scene->CreateObject("UI");
    // Panel is created before the shallow Button, and that order decides the first lookup: a
    // breadth-first search, or the reverse order of creation, would find the shallow one.
    GameObject& panel = ui.CreateChild("Panel");
    GameObject& deepButton = panel.CreateChild("Button");
    GameObject& shallowButton = ui.CreateChild("Button");
    GameObject& world = scene->CreateObject("World");
    GameObject& spot = world.CreateChild("Spot");

    EXPECT_EQ(scene->Find("Button"), &deepButton);  // depth first: Panel's subtree comes first
    EXPECT_EQ(scene->Find("UI/Button"), &shallowButton);
    EXPECT_EQ(scene->Find("UI/Panel/Button"), &deepButton);
    EXPECT_EQ(scene->Find("World/Spot"), &spot);
    EXPECT_EQ(scene->Find("World"), &world);
    EXPECT_EQ(scene->Find("UI/Spot"), nullptr);
    EXPECT_EQ(scene->Find("Panel/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(ui.Find("Panel/Button"), &deepButton);
    EXPECT_EQ(ui.Find("Missing"), nullptr);
}

TEST_F(SceneGraphTest, InstantiateCopiesTheTreeWithItsCloneableComponents) {
    // The template is a plain local outside the scene; only its copies enter the scene.
    GameObject prefab("Gingerbread");
    prefab.GetTransform().SetLocalPosition({1, 2, -1});
    prefab.GetTransform().SetLocalScale({2, 2, 1});
    prefab.AddComponent<Sprite>().id = "enemy/Gingerbread";
    prefab.AddComponent<Collider2D>().radius = 0.3f;
    prefab.AddComponent<Health>().value = 42;
    prefab.AddComponent<Marker>();  // not cloneable: stays behind
    prefab.AddComponent<Props>().Set("speed", 1.5);
    int clicks = 0;
    prefab.AddComponent<Clickable>().OnClicked.Add([&](GameObject&) { ++clicks; });
    GameObject& hat = prefab.CreateChild("Hat");
    hat.AddComponent<Sprite>().order = 3;
    // The inactive flag is part of what gets copied, and an inactive child must not be skipped.
    hat.SetActive(false);

    GameObject& parent = scene->CreateObject("Enemies");
    GameObject* copy = GameObject::Instantiate(prefab, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(1, 2, -1));
    EXPECT_EQ(copy->GetComponent<Sprite>()->id, "enemy/Gingerbread");
    EXPECT_FLOAT_EQ(copy->GetComponent<Collider2D>()->radius, 0.3f);
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->value, 42);
    EXPECT_EQ(copy->GetComponent<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Props>()->GetFloat("speed", 0), 1.5f);
    copy->GetComponent<Clickable>()->Click();
    EXPECT_EQ(clicks, 0);  // subscriptions are wiring, not content

    GameObject* hatCopy = copy->Find("Hat");
    ASSERT_NE(hatCopy, nullptr);
    EXPECT_NE(hatCopy, &hat);
    EXPECT_FALSE(hatCopy->ActiveSelf());
    EXPECT_EQ(hatCopy->GetComponent<Sprite>()->order, 3);

    // A deep copy: changing it leaves the template alone.
    copy->GetComponent<Sprite>()->id = "changed";
    copy->GetComponent<Health>()->value = 1;
    EXPECT_EQ(prefab.GetComponent<Sprite>()->id, "enemy/Gingerbread");
    EXPECT_EQ(prefab.GetComponent<Health>()->value, 42);

    // Without a parent the copy becomes a root of the active scene, although the template has no
    // scene.
    GameObject* root = GameObject::Instantiate(prefab, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetScene(), scene);
}

TEST_F(SceneGraphTest, SetParentKeepsTheWorldPlacementAndRefusesCycles) {
    GameObject& a = scene->CreateObject("A");
    a.GetTransform().SetLocalPosition({10, 0, 0});
    a.GetTransform().SetLocalRotation(90);
    a.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& b = scene->CreateObject("B");
    b.GetTransform().SetLocalPosition({10, 4, 1});

    // To stay put in the world, b's local values have to undo A's: a local rotation of -90 against
    // A's 90, and a local x scale of 0.5 against A's 2.
    ASSERT_TRUE(b.SetParent(&a));
    const Vec3 world = b.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    EXPECT_NEAR(world.z, 1, 1e-4);
    EXPECT_NEAR(b.GetTransform().LossyScale().x, 1, 1e-5);
    EXPECT_NEAR(b.GetTransform().Rotation(), 0, 1e-4);
    // The local point lies 4 up in world = 2 along A's rotated, doubled x axis.
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(b.GetTransform().LocalPosition().y, 0, 1e-4);

    EXPECT_FALSE(a.SetParent(&b));  // would make A its own ancestor
    EXPECT_FALSE(a.SetParent(&a));
    // A refused SetParent leaves the old parent in place.
    EXPECT_EQ(a.Parent(), nullptr);

    // With false the local values are kept instead, so local x = 2 becomes world x = 2; keeping
    // the world placement would have left it at 10.
    ASSERT_TRUE(b.SetParent(nullptr, false));
    EXPECT_EQ(b.GetScene(), scene);
    EXPECT_NEAR(b.GetTransform().Position().x, 2, 1e-4);  // local kept, not world
}

TEST_F(SceneGraphTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& root = scene->CreateObject("Root");
    GameObject& mid = root.CreateChild("Mid");
    GameObject& leaf = mid.CreateChild("Leaf");
    Sprite& sprite = leaf.AddComponent<Sprite>();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    mid.SetActive(false);
    // Switching off an ancestor does not touch the leaf's own flag; only the combined state
    // changes.
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(sprite.IsActiveAndEnabled());
    // The search skips inactive objects unless it is told to include them.
    EXPECT_EQ(root.GetComponentInChildren<Sprite>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Sprite>(true), &sprite);
}

TEST_F(SceneGraphTest, ComponentLookupFindsBaseClassesAndOneOfEachEngineComponent) {
    GameObject& o = scene->CreateObject("O");
    Sprite& first = o.AddComponent<Sprite>();
    // Adding a second Sprite hands back the existing one, so references to the first stay valid.
    EXPECT_EQ(&o.AddComponent<Sprite>(), &first);
    o.AddComponent<Health>();
    // Lookup matches by base class as well, so asking for Component finds whatever is there.
    EXPECT_NE(o.GetComponent<Component>(), nullptr);
    EXPECT_TRUE(o.RemoveComponent<Sprite>());
    EXPECT_EQ(o.GetComponent<Sprite>(), nullptr);
    EXPECT_FALSE(o.RemoveComponent<Sprite>());
    Ref<Health> health(o.GetComponent<Health>());
    EXPECT_TRUE(health);
    o.RemoveComponent<Health>();
    EXPECT_FALSE(health);  // the object lives, the component is gone
}

TEST_F(SceneGraphTest, RefOfAComponentDiesWithTheFirstComponentTheObjectLoses) {
    GameObject& o = scene->CreateObject("O");
    Ref<Sprite> sprite(&o.AddComponent<Sprite>());
    Ref<Health> health(&o.AddComponent<Health>());
    EXPECT_TRUE(sprite);
    EXPECT_TRUE(health);
    EXPECT_TRUE(o.RemoveComponent<Sprite>());
    EXPECT_FALSE(sprite);
    // Losing the Sprite leaves the reference to Health resolving to the same component. It dies
    // only when the object itself is destroyed.
    EXPECT_EQ(health.Get(), o.GetComponent<Health>());
    GameObject::DestroyImmediate(&o);
    EXPECT_FALSE(health);
}

}  // namespace
}  // namespace ok
