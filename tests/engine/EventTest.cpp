/*
 * Checks what happens when Event handlers add or remove handlers during a raise, and when
 * Button::Press counts as a click. The first test logs handler number times 100 plus the raised
 * value, so the log shows both who ran and in which raise. The second looks a button up by name in
 * the scene and presses it under different states.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace ok {
namespace {

TEST(EventTest, HandlersChangingSubscriptionsWhileRaisedTakeEffectAsPromised) {
    Event<int> e;
    std::vector<int> calls;
    // The ids are captured by reference because they are assigned only after the lambdas that use
    // them exist; they are read when Invoke runs.
    int second = 0;
    int self = 0;
    e.Add([&](int v) {
        calls.push_back(1 * 100 + v);
        e.Remove(second);                                          // removal: at once
        e.Add([&](int w) { calls.push_back(4 * 100 + w); });       // addition: next raise
    });
    second = e.Add([&](int v) { calls.push_back(2 * 100 + v); });
    self = e.Add([&](int v) {
        calls.push_back(3 * 100 + v);
        e.Remove(self);
    });
    e.Invoke(1);
    // 201 is missing because the first handler removed the second before its turn. The handler it
    // added stays silent until the next raise, where it logs 402.
    EXPECT_EQ(calls, (std::vector<int>{101, 301}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{102, 402}));
    EXPECT_EQ(e.Count(), 3u);  // the first, and two of its additions
    e.Clear();
    EXPECT_TRUE(e.Empty());
    e.Remove(0);  // harmless
}

using ButtonTest = test::EngineTest;

TEST_F(ButtonTest, TheHeadlessDriverPressesButtonsByNameOnlyWhenAPlayerCould) {
    GameObject& panel = scene->CreateObject("ShopPanel");
    GameObject& buy = panel.CreateChild("UiEvent_BuySmallLootBox");
    Button& button = buy.AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    ASSERT_EQ(scene->FindButton("UiEvent_BuySmallLootBox"), &button);
    EXPECT_EQ(scene->FindButton("ShopPanel"), nullptr);  // the name exists, without a button
    struct Case {
        bool panelActive, interactable, enabled, pressed;
    };
    // After the all-true case, each row turns off one condition. The first of these hides only the
    // parent panel, which is enough to block the press.
    const Case cases[] = {
        {true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        panel.SetActive(c.panelActive);
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        // Clicks accumulate over the cases, so the difference shows whether this press raised
        // OnClick.
        const int before = clicks;
        EXPECT_EQ(button.Press(), c.pressed);
        EXPECT_EQ(clicks - before, c.pressed ? 1 : 0);
    }
}

}  // namespace
}  // namespace ok
