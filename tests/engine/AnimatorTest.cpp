/*
 * Checks the animator through the calls its callbacks record and the node values it moves. A test
 * adds its states to the fixture's animator, drives it by trigger, integer or a direct play, lets
 * frames or seconds pass, and then compares the current state, the panel's call list, or scale and
 * alpha. The call list keeps entries and events in the order they happened, so it also proves what
 * did not run. The state added first is the one a started animator enters, and it does so on the
 * next frame, which is why tests run a frame before relying on it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::AnimatorState;
using engine::Node;
using Calls = std::vector<std::string>;

// Counts what the animator's callbacks call on the node they were built for.
class Panel : public engine::Component {
public:
    Panel() = default;
    Panel(const Panel& other) : Component(other) {}  // a copy has called nothing yet

    void Called(const std::string& what) { calls.push_back(what); }
    Calls calls;
};

class AnimatorTest : public testsupport::EngineTest {
protected:
    AnimatorTest() {
        node = &TestScene().CreateRoot("Style");
        panel = &node->AddComponent<Panel>();
        group = &node->AddComponent<engine::CanvasGroup>();
        animator = &node->AddComponent<engine::Animator>();
    }

    // A state that reports its entry and its events to the node's panel.
    AnimatorState Reporting(const std::string& name, float length, std::vector<float> eventTimes = {}) {
        AnimatorState state;
        state.length = length;
        // The callback looks the panel up on the node it is handed and captures no pointer, so in
        // a copied node it reports to the copy's own panel.
        state.onEnter = [name](Node& on) { on.GetComponent<Panel>()->Called(name); };
        for (float time : eventTimes) {
            // Three characters keep one decimal: 0.5 becomes "0.500000" and then "0.5", giving
            // "Expand:0.5".
            std::string call = name + ":" + std::to_string(time).substr(0, 3);
            state.events.push_back({time, [call](Node& on) { on.GetComponent<Panel>()->Called(call); }});
        }
        return state;
    }

    Node* node = nullptr;
    Panel* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersLeadToTheirStatesAndEventsFireInGameTime) {
    animator->AddState("Idle", Reporting("Idle", 0.0f));
    // The events are given out of time order on purpose: the one at 0.0 must still fire before the
    // one at 0.5.
    animator->AddState("Expand", Reporting("Expand", 1.0f, {0.5f, 0.0f}));
    // The arguments are the trigger, the target state and the state it may be used from.
    animator->AddTriggerTransition("IsClicked", "Expand", "Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("IsClicked");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Expand");
    // One frame uses the trigger, enters Expand and fires the event due at 0.0, while the one at
    // 0.5 still waits.
    EXPECT_EQ(panel->calls, (Calls{"Idle", "Expand", "Expand:0.0"}));
    // 0.45 seconds stop short of the event at 0.5; the 0.1 after them cross it and add the fourth
    // call.
    Seconds(0.45);
    EXPECT_EQ(panel->calls.size(), 3u);
    Seconds(0.1);
    EXPECT_EQ(panel->calls.back(), "Expand:0.5");
    // No transition from Expand: the trigger waits, set, until one can use it.
    animator->SetTrigger("IsClicked");
    Seconds(1);
    EXPECT_EQ(animator->CurrentState(), "Expand");
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Expand");
    // Entering Idle lets the waiting trigger lead straight on to Expand in the same frame, so
    // three calls join the four: Idle, Expand and Expand:0.0.
    EXPECT_EQ(panel->calls.size(), 7u);

    // Standing still at time scale 0 and at speed 0; twice as fast at speed 2.
    engine::Time::SetTimeScale(0.0f);
    Seconds(0);
    Frames(60);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_LT(animator->StateTime(), 0.5f);
    animator->SetSpeed(0.0f);
    Frames(60);
    EXPECT_LT(animator->StateTime(), 0.5f);
    animator->SetSpeed(2.0f);
    Frames(16);
    EXPECT_EQ(panel->calls.back(), "Expand:0.5");
    EXPECT_EQ(panel->calls.size(), 8u);
}

TEST_F(AnimatorTest, IntegerTransitionsAndUnknownNames) {
    animator->AddState("Full", Reporting("Full", 0.0f));
    animator->AddState("Eaten", Reporting("Eaten", 0.0f));
    animator->AddState("Sip", Reporting("Sip", 0.0f));
    // Without a source state the transition applies from others too: Eaten is reached from Sip
    // below, whereas Sip is only reached from Full.
    animator->AddIntegerTransition("Click", 3, "Eaten");
    animator->AddIntegerTransition("Click", 1, "Sip", "Full");
    testsupport::LogCapture log;
    animator->AddTriggerTransition("Go", "Nowhere");  // left out
    animator->SetTrigger("Go");
    animator->SetInteger("Clicks", 1);
    animator->Play("Missing");
    // One line each for the transition to an unknown state, the trigger that was left out with it,
    // the misspelt integer and the unknown state to play.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Missing"));

    Frames(2);
    animator->SetInteger("Click", 1);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Sip");
    animator->SetInteger("Click", 3);
    Frames(5);  // entered once, not again each frame while the value holds
    EXPECT_EQ(animator->GetInteger("Click"), 3);
    EXPECT_EQ(panel->calls, (Calls{"Full", "Sip", "Eaten"}));
}

TEST_F(AnimatorTest, StatesMoveScaleAndAlphaOverTheirLength) {
    AnimatorState close;
    close.length = 0.5f;
    close.scale = engine::Vector2{0.0f, 0.0f};
    close.alpha = 0.0f;
    animator->AddState("Open", {});
    animator->AddState("Close", close);
    Frames(1);
    animator->Play("Close");
    Seconds(0.25);
    EXPECT_NEAR(node->Rect().localScale.x, 0.5f, 0.05f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    // 0.55 seconds in all exceed the length of 0.5, so the end values are met exactly and need no
    // tolerance.
    Seconds(0.3);
    EXPECT_EQ(node->Rect().localScale.x, 0.0f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    // Done: the animator leaves the values alone.
    group->SetAlpha(1.0f);
    Frames(2);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(AnimatorTest, EnablingStartsAtTheDefaultStateAndACallbackMayPlayAnother) {
    AnimatorState expand = Reporting("Expand", 1.0f, {0.0f});
    expand.onEnter = [](Node& on) { on.GetComponent<engine::Animator>()->Play("Close"); };
    animator->AddState("Idle", Reporting("Idle", 0.0f));
    animator->AddState("Expand", expand);
    animator->AddState("Close", Reporting("Close", 0.0f));
    Frames(1);
    animator->Play("Expand");  // its entry plays Close: Expand's own event never fires
    // No frame has passed: playing a state enters it at once, and the inner call made during that
    // entry decides the final state.
    EXPECT_EQ(animator->CurrentState(), "Close");
    node->SetActive(false);
    node->SetActive(true);
    // Switching the node off forgets the state, and the default is entered again only on the next
    // frame.
    EXPECT_EQ(animator->CurrentState(), "");
    Frames(1);
    EXPECT_EQ(panel->calls, (Calls{"Idle", "Close", "Idle"}));

    // A copy's callbacks call the copy's components.
    auto& copy = engine->Instantiate(*node, TestScene());
    copy.SetName("Copy");
    Frames(1);
    EXPECT_EQ(copy.GetComponent<Panel>()->calls, (Calls{"Idle"}));
    EXPECT_EQ(panel->calls.size(), 3u);
}

}  // namespace
