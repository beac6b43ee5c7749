/*
 * Follows pointer input from screen coordinates through the camera mapping to the UI and then to
 * objects in the world. Small helpers build clickable world objects and canvas buttons. Some tests
 * ask Camera, Physics2D, Collider2D and RectTransform directly for mappings, hits and rectangles.
 * Others inject pointer input and run a frame with Frames, because injected input reaches buttons
 * and listeners only when the main loop ticks.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/EngineFixture.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace ok {
namespace {

class InputRoutingTest : public test::EngineTest {
protected:
    // With clickable false the object keeps its collider, so the general ray cast finds it while
    // RaycastClickable passes over it.
    GameObject& WorldObject(const char* name, Vec3 position, float radius, int order, bool clickable = true) {
        GameObject& o = scene->CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        o.AddComponent<Collider2D>().radius = radius;
        o.AddComponent<Sprite>().order = order;
        if (clickable) o.AddComponent<Clickable>();
        return o;
    }
    // Both anchors sit on the parent's lower-left corner, so the position equals canvas
    // coordinates only if the parent is absent or itself starts at the canvas origin.
    GameObject& UiButton(const char* name, Vec2 canvasCentre, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = parent != nullptr ? parent->CreateChild(name) : scene->CreateObject(name);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.position = canvasCentre;
        rt.size = size;
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    }
};

TEST_F(InputRoutingTest, CameraMapsTheWorldRectangleOntoTheScreenAndCanvas) {
    Camera& cam = Camera::Main();
    struct Case {
        int w, h;
    };
    // Two windows share the 9:16 shape at different sizes, one is wider and one is taller. The
    // corner checks must hold in all of them, so the mapping may not assume that the window has
    // the canvas's shape.
    for (const Case c : {Case{1080, 1920}, Case{540, 960}, Case{1920, 1080}, Case{1000, 3000}}) {
        cam.SetScreenSize(c.w, c.h);
        // The world rectangle's corners land on the canvas corners.
        const Vec2 topLeft = cam.WorldToCanvas({-Camera::kHalfWidth, Camera::kHalfHeight});
        EXPECT_NEAR(topLeft.x, 0, 1e-2);
        EXPECT_NEAR(topLeft.y, kCanvasHeight, 1e-2);
        const Vec2 bottomRight = cam.WorldToCanvas({Camera::kHalfWidth, -Camera::kHalfHeight});
        EXPECT_NEAR(bottomRight.x, kCanvasWidth, 1e-2);
        EXPECT_NEAR(bottomRight.y, 0, 1e-2);
        // Centre of the window is the camera's position; round trips hold.
        const Vec2 centre = cam.ScreenToWorld({c.w * 0.5f, c.h * 0.5f});
        EXPECT_NEAR(centre.x, 0, 1e-5);
        EXPECT_NEAR(centre.y, 0, 1e-5);
        const Vec2 p{1.25f, -3.5f};
        const Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    cam.SetScreenSize(1080, 1920);
    // Screen y grows downwards from 0 at the top, whereas canvas y grows upwards, as the
    // kCanvasHeight check above shows.
    const Vec2 top = cam.WorldToScreen({0, Camera::kHalfHeight});
    EXPECT_NEAR(top.y, 0, 1e-3);  // +y up in the world is up on the screen
}

TEST_F(InputRoutingTest, TheFrontMostClickableWinsByDepthThenOrderThenHierarchy) {
    // All five circles cover the origin, and a smaller z is nearer. "Far" loses on depth despite
    // its order of 10, "NearLow" loses on order, and "NearHighLater" beats "NearHigh" only because
    // it comes later in the hierarchy.
    GameObject& far = WorldObject("Far", {0, 0, 1}, 1.0f, 10);
    GameObject& nearLow = WorldObject("NearLow", {0, 0, 0}, 1.0f, 0);
    GameObject& nearHigh = WorldObject("NearHigh", {0, 0, 0}, 1.0f, 5);
    GameObject& nearHighLater = WorldObject("NearHighLater", {0.2f, 0, 0}, 1.0f, 5);
    GameObject& blocker = WorldObject("Enemy", {0, 0, -1}, 1.0f, 0, false);

    EXPECT_EQ(Physics2D::RaycastClickable({0, 0}), &nearHighLater);
    // The winners are taken away one at a time in three ways: a deactivated object, a disabled
    // Clickable and a destroyed object. The last is ignored at once, before any frame has run.
    nearHighLater.SetActive(false);
    EXPECT_EQ(Physics2D::RaycastClickable({0, 0}), &nearHigh);
    nearHigh.GetComponent<Clickable>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::RaycastClickable({0, 0}), &nearLow);
    GameObject::Destroy(&nearLow);
    EXPECT_EQ(Physics2D::RaycastClickable({0, 0}), &far);
    EXPECT_EQ(Physics2D::RaycastClickable({5, 5}), nullptr);
    // A plain collider in front is what the general ray cast sees first.
    EXPECT_EQ(Physics2D::Raycast({0, 0}).object, &blocker);
    std::vector<RaycastHit2D> all;
    // Hits come sorted front to back. The deactivated "NearHighLater" and the destroyed "NearLow"
    // are left out.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, all), 3u);  // blocker, nearHigh (disabled clickable, collider on), far
    EXPECT_EQ(all.front().object, &blocker);
    EXPECT_EQ(all.back().object, &far);
}

TEST_F(InputRoutingTest, ClickablesWithoutAColliderAreHitThroughTheirSpriteRectangle) {
    GameObject& spot = scene->CreateObject("Spot");
    spot.GetTransform().SetLocalPosition({1, 1, 0});
    spot.GetTransform().SetLocalRotation(45);
    // Half the long side is 1. The point (1.5, 1.5) lies about 0.71 from the centre along that
    // side, so it hits; (1.5, 0.5) lies 0.71 across it, far beyond the half height of 0.1. Without
    // the rotation both points would miss.
    spot.AddComponent<Sprite>().size = {2.0f, 0.2f};
    spot.AddComponent<Clickable>();
    EXPECT_EQ(Physics2D::RaycastClickable({1.5f, 1.5f}), &spot);  // along the rotated long side
    EXPECT_EQ(Physics2D::RaycastClickable({1.5f, 0.5f}), nullptr);
}

TEST_F(InputRoutingTest, BoxAndCircleCollidersAnswerContainmentAndSweeps) {
    GameObject& o = scene->CreateObject("Box");
    o.GetTransform().SetLocalPosition({2, 0, 0});
    // Scaling x by 2 makes the box span x from 1 to 3 and y from -0.5 to 0.5; the numbers below
    // follow from that.
    o.GetTransform().SetLocalScale({2, 1, 1});
    auto& box = o.AddComponent<Collider2D>();
    box.shape = ColliderShape::Box;
    box.size = {1, 1};
    EXPECT_TRUE(box.Contains({2.9f, 0.4f}));  // half width 1 after scaling
    EXPECT_FALSE(box.Contains({2.9f, 0.6f}));
    EXPECT_TRUE(box.SweptCircleHits({0, 0}, {5, 0}, 0.0f));  // passes through in one long step
    // The path at y = 1 runs 0.5 above the top edge, so a radius of 0.4 misses and 0.6 hits.
    EXPECT_FALSE(box.SweptCircleHits({0, 1}, {5, 1}, 0.4f));
    EXPECT_TRUE(box.SweptCircleHits({0, 1}, {5, 1}, 0.6f));
    // The distance is measured to the nearest edge: 5 - 3 = 2.
    EXPECT_NEAR(box.DistanceTo({5, 0}), 2.0f, 1e-5);

    GameObject& c = scene->CreateObject("Circle");
    auto& circle = c.AddComponent<Collider2D>();
    circle.radius = 0.5f;
    // The radii add up to 0.7, so a path 0.6 from the centre hits and one at 0.8 misses.
    EXPECT_TRUE(circle.SweptCircleHits({-3, 0.6f}, {3, 0.6f}, 0.2f));
    EXPECT_FALSE(circle.SweptCircleHits({-3, 0.8f}, {3, 0.8f}, 0.2f));
    EXPECT_TRUE(circle.SweptCircleHits({0.1f, 0}, {0.1f, 0}, 0.0f));  // a zero-length sweep is a point
    EXPECT_FALSE(circle.Overlaps(box));
    // Moving the box puts its left edge at 0.4, inside the circle's radius of 0.5; before, the
    // edge was at 1.
    o.GetTransform().SetLocalPosition({1.4f, 0, 0});
    EXPECT_TRUE(circle.Overlaps(box));
}

TEST_F(InputRoutingTest, TheUiTakesATapBeforeTheWorldSees) {
    GameObject& spot = WorldObject("Spot", {0, 0, 0}, 1.0f, 0);
    GameObject& button = UiButton("UpgradeButton", {540, 960}, {200, 200});
    int clicks = 0, worldTaps = 0;
    button.GetComponent<Button>()->OnClick.Add([&] { ++clicks; });
    // What the battle's click listener does inside the frame.
    scene->OnUpdate.Add([&](float) {
        if (Input::Get().PointerDown() && !EventSystem::Get().IsPointerOverUI() &&
            Physics2D::RaycastClickable(Input::Get().PointerWorldPosition()) == &spot) {
            ++worldTaps;
        }
    });
    Input::Get().InjectTapAtWorld({0, 0});  // world centre = canvas centre: under the button
    // One frame delivers both the press and the release of a tap, which is why the click is
    // already counted.
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldTaps, 0);

    button.SetActive(false);  // a hidden button lets the tap through
    Input::Get().InjectTapAtWorld({0, 0});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldTaps, 1);
}

TEST_F(InputRoutingTest, AButtonClicksOnlyWhenThePressStartsAndEndsOnIt) {
    GameObject& panel = scene->CreateObject("Panel");
    auto& prt = panel.AddComponent<RectTransform>();
    // The panel fills the canvas, so the positions of A and B below can be read as canvas
    // coordinates.
    prt.Stretch();
    GameObject& a = UiButton("A", {200, 200}, {100, 100}, &panel);
    GameObject& b = UiButton("B", {600, 200}, {100, 100}, &panel);
    GameObject& label = a.CreateChild("Label");
    auto& lrt = label.AddComponent<RectTransform>();
    lrt.Stretch();
    label.AddComponent<Image>();  // raycast target child: the tap goes to the button above it
    int aClicks = 0, bClicks = 0, aDown = 0, aUp = 0;
    a.GetComponent<Button>()->OnClick.Add([&] { ++aClicks; });
    a.GetComponent<Button>()->OnPointerDown.Add([&] { ++aDown; });
    a.GetComponent<Button>()->OnPointerUp.Add([&] { ++aUp; });
    b.GetComponent<Button>()->OnClick.Add([&] { ++bClicks; });
    Camera& cam = Camera::Main();

    // A press without a release raises OnPointerDown but no click.
    Input::Get().InjectPointerDown(cam.CanvasToScreen({200, 200}));
    Frames(1);
    EXPECT_EQ(aDown, 1);
    EXPECT_EQ(aClicks, 0);
    Input::Get().InjectPointerMove(cam.CanvasToScreen({600, 200}));
    // The release happens over B, yet OnPointerUp goes to A, where the press began.
    Input::Get().InjectPointerUp(cam.CanvasToScreen({600, 200}));
    Frames(1);
    EXPECT_EQ(aUp, 1);
    EXPECT_EQ(aClicks, 0);  // released on B
    EXPECT_EQ(bClicks, 0);  // not pressed on B

    // A covers 150 to 250 on both axes, so this point is off its centre but inside. The label
    // filling A is what gets hit, and the click is passed up to the button.
    Input::Get().InjectTapAtCanvas({210, 190});
    Frames(1);
    EXPECT_EQ(aClicks, 1);
    // Turning interactable off stops the click but not the hit test.
    a.GetComponent<Button>()->interactable = false;
    Input::Get().InjectTapAtCanvas({210, 190});
    Frames(1);
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(EventSystem::RaycastUI({210, 190}), &label);  // still blocks the world
}

TEST_F(InputRoutingTest, TwoTapsBetweenFramesArriveInTwoFrames) {
    // Taps are queued and each frame takes one. Merging them would lose the first position and one
    // of the two presses.
    Input::Get().InjectTap({100, 100});
    Input::Get().InjectTap({300, 300});
    Frames(1);
    EXPECT_TRUE(Input::Get().PointerDown());
    EXPECT_TRUE(Input::Get().PointerUp());
    EXPECT_EQ(Input::Get().PointerScreenPosition(), Vec2(100, 100));
    Frames(1);
    EXPECT_TRUE(Input::Get().PointerDown());
    EXPECT_EQ(Input::Get().PointerScreenPosition(), Vec2(300, 300));
    // With the queue empty, the down flag must drop again instead of carrying over from the last
    // tap.
    Frames(1);
    EXPECT_FALSE(Input::Get().PointerDown());
    EXPECT_FALSE(Input::Get().PointerHeld());
}

TEST_F(InputRoutingTest, RectanglesAnchorInTheirParentAndScaleAboutThePivot) {
    GameObject& root = scene->CreateObject("Root");
    auto& rrt = root.AddComponent<RectTransform>();
    rrt.anchorMin = {0, 0};
    rrt.anchorMax = {1, 0};  // stretched along the bottom
    rrt.pivot = {0.5f, 0};
    // With stretched anchors the size is added to the anchored width: 1080 - 40 = 1040, centred by
    // the pivot, so x starts at 20.
    rrt.size = {-40, 300};
    EXPECT_EQ(rrt.CanvasRect(), (Rect{20, 0, 1040, 300}));
    GameObject& child = root.CreateChild("Child");
    auto& crt = child.AddComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = {1, 1};  // top-right corner of the parent
    crt.pivot = {1, 1};
    // The parent's top-right corner is (1060, 300). The pivot pins the child's own top-right
    // corner there, giving 1060 - 100 = 960 and 300 - 50 = 250.
    crt.size = {100, 50};
    EXPECT_EQ(crt.CanvasRect(), (Rect{960, 250, 100, 50}));
    child.GetTransform().SetLocalScale({2, 2, 1});
    // The pinned corner stays at (1060, 300) while the size doubles to 200 by 100, so the
    // rectangle grows left and down.
    EXPECT_EQ(crt.CanvasRect(), (Rect{860, 200, 200, 100}));
}

}  // namespace
}  // namespace ok
