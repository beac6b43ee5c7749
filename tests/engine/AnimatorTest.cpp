/*
 * Drives Animator playback by hand and checks which events fire, which state is current and how
 * far into it playback is. The fixture builds a controller with a few short clips on one object
 * and logs event and clip-finish names into vectors. Most tests enter a state, clear the log, step
 * time with Update, then read the log and the state. The last test instead builds two identical
 * object trees and advances one with Animator::UpdateTree and the other with a bound AnimatorTree,
 * expecting equal state times after each step.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnimatorTree.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"

namespace ok {
namespace {

// Events and next are optional: a non-looping clip built without a next, such as "reload", stays
// the current state after its end.
AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationEventDef> events = {},
                   std::string next = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    c.next = std::move(next);
    return c;
}

class AnimatorTest : public test::EngineTest {
protected:
    // The base SetUp must run first, because it resets the engine and creates the scene this
    // object is added to.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& tower = scene->CreateObject("Catapult");
        animator = &tower.AddComponent<Animator>();
        // "done" sits exactly at the 0.6 length of "fire", so it covers an event on the clip's
        // last instant. "reload" follows "fire" and names no successor. The "idle" argument is the
        // state that clearing a state bool falls back to.
        animator->SetController(std::make_shared<const AnimatorController>(
            std::vector<AnimationClip>{
                Clip("idle", 1.0f, true, {{0.0f, "blink"}, {0.5f, "breathe"}}),
                Clip("fire", 0.6f, false, {{0.25f, "release"}, {0.6f, "done"}}, "reload"),
                Clip("reload", 0.4f, false),
                Clip("spawn", 0.5f, false),
                Clip("firing", 0.2f, true),
            },
            "idle"));
        // Names are copied into owned strings, since a string_view such as the finish handler's
        // argument owns no text and the logs are read after Update has returned.
        animator->OnEvent.Add([this](const AnimationEventInfo& e) { events.push_back(std::string(e.name)); });
        animator->OnClipFinished.Add([this](std::string_view clip) { finished.push_back(std::string(clip)); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
    Animator* animator = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> finished;
};

TEST_F(AnimatorTest, LoopingEventsFireOncePerCrossingWhateverTheStep) {
    // Each pair multiplies to the same 3.2 seconds, for example 0.8 x 4 or 192 / 60. The single
    // 3.2 step must therefore fire "blink" four times inside one Update.
    struct Case {
        float dt;
        int steps;
    };
    // 3.2 seconds of idle each: "blink" at 0, 1, 2, 3 and "breathe" at 0.5, 1.5, 2.5.
    for (const Case c : {Case{0.1f, 32}, Case{0.8f, 4}, Case{3.2f, 1}, Case{1.0f / 60.0f, 192}}) {
        // Play restarts a clip that is already current; otherwise the second case would begin at
        // 0.2 and end near 0.4. The log is cleared before the first Update, so the event at time 0
        // still counts.
        animator->Play("idle");
        events.clear();
        for (int i = 0; i < c.steps; ++i) animator->Update(c.dt);
        EXPECT_EQ(Count("blink"), 4) << "dt " << c.dt;
        EXPECT_EQ(Count("breathe"), 3) << "dt " << c.dt;
        // 3.2 seconds of a 1 second loop leave 0.2; the tolerance absorbs rounding from up to 192
        // additions.
        EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-3) << "dt " << c.dt;
    }
}

TEST_F(AnimatorTest, AOneShotClipFiresEachEventOnceFinishesAndMovesToItsNextState) {
    // "fire" and "reload" last 1.0 second together. Forty steps of 0.05 cover 2 seconds, while a
    // single step of 5.0 must cross both clips and still fire each event once.
    for (float dt : {0.05f, 0.3f, 5.0f}) {
        events.clear();
        finished.clear();
        ASSERT_TRUE(animator->Play("fire"));
        for (int i = 0; i < 40; ++i) animator->Update(dt);
        EXPECT_EQ(Count("release"), 1) << "dt " << dt;
        EXPECT_EQ(Count("done"), 1) << "dt " << dt;
        // Only a lower bound, because the log may also hold an entry for the end of "reload"; the
        // first entry is the one that matters.
        ASSERT_GE(finished.size(), 1u);
        EXPECT_EQ(finished[0], "fire");
        EXPECT_TRUE(animator->IsInState("reload"));
        EXPECT_EQ(animator->PreviousState(), "fire");
        EXPECT_GE(animator->NormalizedTime(), 1.0f);  // reload ended and holds its last frame
    }
}

TEST_F(AnimatorTest, AnEventAtTheMomentOfEntryFiresOnTheFirstUpdate) {
    animator->Play("idle");
    events.clear();
    EXPECT_EQ(Count("blink"), 0);
    // A zero-length step is enough to fire an event at time 0. The second one must not repeat it,
    // so the position alone does not decide whether an event is due.
    animator->Update(0.0f);
    EXPECT_EQ(Count("blink"), 1);
    animator->Update(0.0f);
    EXPECT_EQ(Count("blink"), 1);
}

TEST_F(AnimatorTest, AHandlerSwitchingStateHandsTheRestOfTheStepToTheNewState) {
    // This handler is added after the fixture's recorder and calls Play while Update is still
    // running, so Update has to notice the change of state in the middle of its step.
    animator->OnEvent.Add([this](const AnimationEventInfo& e) {
        if (e.name == "release") animator->Play("spawn");
    });
    animator->Play("fire");
    events.clear();
    animator->Update(0.5f);  // release at 0.25, then 0.25 of "spawn"
    EXPECT_TRUE(animator->IsInState("spawn"));
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-5);
    EXPECT_EQ(Count("done"), 0);  // the rest of "fire" never played
}

TEST_F(AnimatorTest, TriggersAndBoolsEnterStatesOfTheirName) {
    // SetTrigger enters the state at once; no Update is needed before the check.
    animator->SetTrigger("spawn");
    EXPECT_TRUE(animator->IsInState("spawn"));
    EXPECT_FALSE(animator->GetTrigger("spawn"));  // consumed by the state
    animator->SetTrigger("shake");                // no such state: stays set for polling code
    EXPECT_TRUE(animator->GetTrigger("shake"));
    animator->ResetTrigger("shake");
    EXPECT_FALSE(animator->GetTrigger("shake"));

    animator->SetBool("firing", true);
    EXPECT_TRUE(animator->IsInState("firing"));
    EXPECT_TRUE(animator->GetBool("firing"));
    // Clearing the bool leads to "idle" although "spawn" was the state before "firing", so the
    // fallback is the controller's default state and not the previous one.
    animator->SetBool("firing", false);
    EXPECT_TRUE(animator->IsInState("idle"));

    animator->SetFloat("speedMultiplier", 1.5f);
    animator->SetInteger("level", 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speedMultiplier"), 1.5f);
    EXPECT_EQ(animator->GetInteger("level"), 3);
    // Play reports an unknown state by returning false.
    EXPECT_FALSE(animator->Play("missing"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesIt) {
    animator->Play("fire");
    animator->speed = 2.0f;
    // 0.1 seconds at speed 2 advance the state by 0.2. At speed 0 even a 10 second step adds
    // nothing.
    animator->Update(0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-6);
    animator->speed = 0.0f;
    animator->Update(10.0f);
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-6);
    // The clip length is unscaled, since it still reads 0.6 while speed is 0. An unknown name
    // gives 0.
    EXPECT_FLOAT_EQ(animator->ClipLength("fire"), 0.6f);
    EXPECT_FLOAT_EQ(animator->ClipLength("nothing"), 0.0f);
}

TEST_F(AnimatorTest, ADeactivatedObjectStopsPlaybackAtTheEventThatHidIt) {
    animator->OnEvent.Add([this](const AnimationEventInfo& e) {
        if (e.name == "release") animator->GetGameObject().SetActive(false);
    });
    animator->Play("fire");
    events.clear();
    // The 1.0 step would reach "done" at 0.6, but the handler hides the object at 0.25 and the
    // rest of the step is dropped.
    animator->Update(1.0f);
    EXPECT_EQ(Count("release"), 1);
    EXPECT_EQ(Count("done"), 0);
}

TEST_F(AnimatorTest, CopiesPlayTheSameClipsWithTheirOwnState) {
    animator->Play("fire");
    animator->Update(0.1f);
    GameObject* copy = GameObject::Instantiate(animator->GetGameObject(), nullptr);
    Animator* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    // The copy starts in the state the original was playing; after that, Play on one does not
    // affect the other.
    EXPECT_TRUE(other->IsInState("fire"));
    other->Play("idle");
    EXPECT_TRUE(animator->IsInState("fire"));
    EXPECT_EQ(other->Controller(), animator->Controller());  // content is shared
}

// The bound tree of a pooled enemy updates exactly what UpdateTree would: active objects'
// enabled animators, nothing under an inactive object or one going away, and an effect
// parented to the root later is not missed.
TEST_F(AnimatorTest, ABoundTreeUpdatesWhatTheWalkWould) {
    // The clip is longer than the 1.25 seconds stepped below, so state times never wrap and can be
    // compared as plain sums.
    auto controller = std::make_shared<const AnimatorController>(std::vector<AnimationClip>{Clip("walk", 10.0f, true)}, "walk");
    // Both trees are filled in the same order, so an index refers to the same part in each.
    struct Tree {
        GameObject* root;
        std::vector<Animator*> animators;  // root, view, view/arm, hidden, hidden/under, off, late
    };
    auto build = [&](const char* name) {
        Tree t{&scene->CreateObject(name), {}};
        auto add = [&](GameObject& o) { t.animators.push_back(&o.AddComponent<Animator>()); t.animators.back()->SetController(controller); };
        add(*t.root);
        GameObject& view = t.root->CreateChild("View");
        add(view);
        add(view.CreateChild("Arm"));
        GameObject& hidden = t.root->CreateChild("Hidden");
        add(hidden);
        add(hidden.CreateChild("Under"));
        hidden.SetActive(false);
        GameObject& off = t.root->CreateChild("Off");
        add(off);
        // Relies on the preceding add having put the animator of "Off" last in the list.
        t.animators.back()->SetEnabled(false);
        return t;
    };
    Tree walked = build("Walked");
    Tree bound = build("Bound");
    AnimatorTree tree;
    tree.Bind(*bound.root);
    auto step = [&](float dt) {
        Animator::UpdateTree(*walked.root, dt);
        tree.Update(dt);
        for (std::size_t i = 0; i < walked.animators.size(); ++i) {
            // Exact float equality is intended: both trees receive the same sequence of steps.
            EXPECT_EQ(walked.animators[i]->StateTime(), bound.animators[i]->StateTime()) << "animator " << i;
        }
    };
    step(0.5f);
    // Index 2 is the arm and 4 the object under the hidden part. These checks keep the test from
    // passing when neither tree moves or when both move everything.
    EXPECT_GT(bound.animators[2]->StateTime(), 0.0f);
    EXPECT_EQ(bound.animators[4]->StateTime(), 0.0f);
    // The view goes away this frame; the hidden part shows again.
    GameObject::Destroy(walked.root->Find("View"));
    GameObject::Destroy(bound.root->Find("View"));
    walked.root->Find("Hidden")->SetActive(true);
    bound.root->Find("Hidden")->SetActive(true);
    // Destroy takes effect at the end of a frame, so the view's animators can still be read here
    // although they are marked as going away.
    step(0.25f);
    Frames(1);
    // Removes the view and the arm, indices 1 and 2, whose pointers are no longer valid once the
    // frame has run. This must come before the next step reads the lists.
    walked.animators.erase(walked.animators.begin() + 1, walked.animators.begin() + 3);
    bound.animators.erase(bound.animators.begin() + 1, bound.animators.begin() + 3);
    // An effect parented to the root after binding.
    for (Tree* t : {&walked, &bound}) {
        GameObject& late = t->root->CreateChild("Late");
        t->animators.push_back(&late.AddComponent<Animator>());
        t->animators.back()->SetController(controller);
    }
    step(0.25f);
    // The late animator moved without a second Bind.
    EXPECT_GT(bound.animators.back()->StateTime(), 0.0f);
    // The whole enemy back in its pool.
    walked.root->SetActive(false);
    bound.root->SetActive(false);
    step(0.25f);
}

}  // namespace
}  // namespace ok
