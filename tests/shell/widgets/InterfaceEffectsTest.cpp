/*
 * Runs the small interface effects against stepped time: sliding a panel aside, popping an object
 * in, hiding it after a delay, putting scrolled content back, and firing or animating panel
 * transitions. Tests build their nodes, set the component's fields, and let a first frame start
 * it; then they advance frames or seconds and compare positions, scales, alphas or animator
 * states. Fields that steer the starting work have to be set before that start. Several tests
 * break an effect off midway and check where the object comes to rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/widgets/AnimatedButton.h"
#include "shell/widgets/AppearAnimation.h"
#include "shell/widgets/AutoDisableAfterDelay.h"
#include "shell/widgets/ResetContentRectOnDisable.h"
#include "shell/widgets/ShowCloseTransition.h"
#include "shell/widgets/TransformShrink.h"
#include "shell/widgets/TransitionAnimation.h"

namespace vellora {
namespace {

using engine::Vector2;

class InterfaceEffectsTest : public testsupport::EngineTest {
protected:
    engine::Node& Root(const char* name) { return TestScene().CreateRoot(name); }
};

class TransformShrinkTest : public InterfaceEffectsTest {
protected:
    // A panel 1000 units wide at (40, 7), slid by a component on another object.
    TransformShrinkTest() {
        panel = &Root("Panel");
        panel->Rect().sizeDelta = {1000.0f, 200.0f};
        panel->Rect().anchoredPosition = {40.0f, 7.0f};
        shrink = &Root("Slider").AddComponent<TransformShrink>();
        shrink->TransformObject = panel;
        Frames(1);
    }
    Vector2 Position() const { return panel->Rect().anchoredPosition; }

    // Both belong to the scene; the fixture just points at them.
    engine::Node* panel = nullptr;
    TransformShrink* shrink = nullptr;
};

TEST_F(TransformShrinkTest, ShrinkSlidesAsideByTheShareOfTheWidthInAStraightLine) {
    shrink->Shrink();
    EXPECT_EQ(Position(), (Vector2{40.0f, 7.0f})) << "the first step is at the start";
    Seconds(0.5);
    // The end is 300 units to the left, 30 percent of the width of 1000. Half a second is half of
    // the slide, so a straight line gives 40 - 150 = -110. The tolerance of 3 is less than one
    // frame's travel, 300 / 60 = 5.
    EXPECT_NEAR(Position().x, 40.0f - 150.0f, 3.0f);
    EXPECT_FLOAT_EQ(Position().y, 7.0f);
    Seconds(0.6);
    EXPECT_EQ(Position(), (Vector2{-260.0f, 7.0f}));
    // Shrinking records where the panel stood, which is what Expand returns to, and clears the
    // flag that says no such place is known yet.
    EXPECT_EQ(shrink->OriginalLocation, (Vector2{40.0f, 7.0f}));
    EXPECT_FALSE(shrink->firstTime);

    shrink->Expand();
    Seconds(1.1);
    EXPECT_EQ(Position(), (Vector2{40.0f, 7.0f}));
}

TEST_F(TransformShrinkTest, WidthOfAStretchedPanelComesFromItsParent) {
    engine::Node& frame = Root("Frame");
    frame.Rect().sizeDelta = {500.0f, 100.0f};
    engine::Node& child = frame.AddChild("Stretched");
    child.Rect().anchorMin = {0.0f, 0.0f};
    child.Rect().anchorMax = {1.0f, 1.0f};
    child.Rect().sizeDelta = {-100.0f, 0.0f};  // 400 wide
    shrink->TransformObject = &child;
    shrink->MovePercentage = 50.0f;
    shrink->Shrink();
    // With anchors at 0 and 1 the size delta is a difference from the parent, so the width is 500
    // - 100 = 400 and half of it is 200 to the left. Taking the delta itself for the width would
    // give +50 instead. The end is fixed during the call, so no frame is needed before the check.
    EXPECT_EQ(shrink->MovedLocation, (Vector2{-200.0f, 0.0f}));
}

TEST_F(TransformShrinkTest, ExpandBeforeAnyShrinkDoesNothing) {
    // Nothing has been recorded to return to, so the panel must hold still for longer than a whole
    // slide.
    shrink->Expand();
    Seconds(1.1);
    EXPECT_EQ(Position(), (Vector2{40.0f, 7.0f}));
    EXPECT_TRUE(shrink->firstTime);
}

TEST_F(TransformShrinkTest, ShrinkAgainMidSlideGoesFromWhereItIsToTheSameEnd) {
    shrink->Shrink();
    Seconds(0.5);
    // If the end were worked out again from this width and the original place, it would be 40 - 15
    // = 25 instead of -260.
    panel->Rect().sizeDelta.x = 50.0f;  // a later width does not move the end
    const float midway = Position().x;
    shrink->Shrink();
    EXPECT_EQ(shrink->CurrentLocation.x, midway);
    Frames(1);
    EXPECT_LT(Position().x, midway + 0.01f) << "the first slide no longer pulls it";
    Seconds(1.1);
    EXPECT_EQ(Position(), (Vector2{-260.0f, 7.0f}));
    EXPECT_EQ(shrink->MovedLocation, (Vector2{-260.0f, 7.0f}));
}

TEST_F(TransformShrinkTest, ExpandMidSlideTurnsBack) {
    shrink->Shrink();
    Seconds(0.5);
    shrink->Expand();
    Seconds(0.5);
    // CurrentLocation is where Expand found the panel, near -110, so a larger x means it is moving
    // right, towards 40.
    EXPECT_GT(Position().x, shrink->CurrentLocation.x) << "heading back, not on to the moved place";
    Seconds(0.6);
    EXPECT_EQ(Position(), (Vector2{40.0f, 7.0f}));
}

TEST_F(InterfaceEffectsTest, AppearAnimationPopsInToItsScaleThroughFourFifths) {
    engine::Node& node = Root("Badge");
    node.Rect().localScale = {2.0f, 1.0f};
    auto& appear = node.AddComponent<AppearAnimation>();
    Frames(1);
    EXPECT_EQ(appear.scale, (Vector2{2.0f, 1.0f}));
    // The component takes the object's scale when it starts and derives four fifths of it, 2.0 to
    // 1.6 and 1.0 to 0.8, before it collapses the object to zero. A scale set later would not be
    // the one it grows to.
    EXPECT_EQ(appear.reduced_scale, (Vector2{1.6f, 0.8f}));
    EXPECT_EQ(node.Rect().localScale, (Vector2{0.0f, 0.0f}));
    // Frame by frame: up to the scale by 0.5 s, down to four fifths by 0.8 s, back by 1.0 s.
    float peak = 0.0f, dip = 10.0f, last = 0.0f;
    // At 60 frames a second, frame 30 is 0.5 s, frame 48 is 0.8 s and frame 66 is 1.1 s, a little
    // past the end. `dip` starts at 10, above the scales used here, so the first sample replaces
    // it.
    for (int frame = 1; frame <= 66; ++frame) {
        Frames(1);
        const float x = node.Rect().localScale.x;
        if (frame <= 30) {
            EXPECT_GE(x, last) << "growing at frame " << frame;
            peak = std::max(peak, x);
        } else if (frame <= 48) {
            dip = std::min(dip, x);
        }
        last = x;
    }
    EXPECT_NEAR(peak, 2.0f, 1e-3);
    EXPECT_NEAR(dip, 1.6f, 1e-3);
    EXPECT_EQ(node.Rect().localScale, (Vector2{2.0f, 1.0f}));
}

TEST_F(InterfaceEffectsTest, AppearAnimationOnAnInactiveObjectDoesNothingAtSceneStart) {
    engine::Node& node = Root("Badge");
    node.Rect().localScale = {1.5f, 1.5f};
    node.AddComponent<AppearAnimation>();
    // Hidden before the first frame, so the component never gets to start and must not have
    // collapsed the scale already.
    node.SetActive(false);
    Seconds(1.5);
    EXPECT_EQ(node.Rect().localScale, (Vector2{1.5f, 1.5f}));
}

TEST_F(InterfaceEffectsTest, AppearAnimationHiddenMidWayKeepsItsOwnScale) {
    // One moment in each phase: growing, dipping and returning. Hiding breaks the animation off,
    // so the full scale has to be put back, or the object would stay at whatever size it had
    // reached.
    for (double hideAt : {0.2, 0.6, 0.9}) {
        SCOPED_TRACE(hideAt);
        engine::Node& node = Root("Badge");
        node.AddComponent<AppearAnimation>();
        Frames(1);
        Seconds(hideAt);
        node.SetActive(false);
        Seconds(1.0);
        EXPECT_EQ(node.Rect().localScale, (Vector2{1.0f, 1.0f}));
        engine->Destroy(node);
        Frames(1);
    }
}

TEST_F(InterfaceEffectsTest, AutoDisableHidesAfterItsDelay) {
    engine::Node& node = Root("Hint");
    node.AddComponent<AutoDisableAfterDelay>().delay = 0.5f;
    Frames(1);
    // The two waits end at 0.45 s and 0.55 s, on either side of the delay.
    Seconds(0.45);
    EXPECT_TRUE(node.ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(InterfaceEffectsTest, ResetContentRectPutsTheContentBackWheneverHidden) {
    engine::Node& list = Root("List");
    engine::Node& content = list.AddChild("Content");
    auto& reset = list.AddComponent<ResetContentRectOnDisable>();
    reset.ContentRectTransform = &content;
    reset.YPosition = -12.0f;
    Frames(1);
    // Two rounds show that the reset is not a one-time step. It replaces y and keeps x at 5, and
    // it happens inside SetActive(false), since no frame runs before the check.
    for (int round = 0; round < 2; ++round) {
        content.Rect().anchoredPosition = {5.0f, 300.0f};
        list.SetActive(false);
        EXPECT_EQ(content.Rect().anchoredPosition, (Vector2{5.0f, -12.0f}));
        list.SetActive(true);
    }
}

TEST_F(InterfaceEffectsTest, ShowCloseTransitionFiresOnceAtStartWhenAsked) {
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart);
        engine::Node& node = Root("Panel");
        auto& show = node.AddComponent<ShowCloseTransition>();
        show.closeTransitionAtStart = atStart;
        int fired = 0;
        // Added before the first frame, because the event fires at the start and a later listener
        // would miss it.
        show.closeTransition.AddListener([&] { ++fired; });
        Frames(1);
        // Hiding and showing again must not count as a new start.
        node.SetActive(false);
        node.SetActive(true);
        Frames(2);
        EXPECT_EQ(fired, atStart ? 1 : 0);
        engine->Destroy(node);
        Frames(1);
    }
}

// A style panel, hidden and transparent, whose animator rests in "Idle" and has the two named states.
struct StylePanel {
    explicit StylePanel(engine::Node& host) : node(host.AddChild("StylePanel")) {
        node.SetActive(false);
        group = &node.AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        animator = &node.AddComponent<engine::Animator>();
        animator->AddState("Idle", {});
        animator->AddState("Expand", Fade(1.0f));
        animator->AddState("Close", Fade(0.0f));
    }
    // A state that brings the alpha to the given value over 0.3 s, which is why tests wait 0.4 s
    // before reading it.
    static engine::AnimatorState Fade(float alpha) {
        engine::AnimatorState state;
        state.length = 0.3f;
        state.alpha = alpha;
        return state;
    }
    engine::Node& node;
    engine::CanvasGroup* group = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(InterfaceEffectsTest, TransitionOpenAtStartIsOpaqueThenClosesOneFrameAfterStart) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        engine::Node& host = Root("Host");
        // The host stays inactive while the fields are set, so that activating it creates the
        // component with its panel and flag in place. The alpha is right immediately after
        // activation, the start comes with the next frame, and the closing state one frame later.
        host.SetActive(false);
        StylePanel panel(host);
        panel.node.SetActive(true);
        auto& transition = host.AddComponent<TransitionAnimation>();
        transition.stylePanel = &panel.node;
        transition.isOpenAtStart = open;
        host.SetActive(true);  // created
        EXPECT_EQ(panel.group->Alpha(), open ? 1.0f : 0.0f);
        Frames(1);  // the scene starts
        EXPECT_EQ(panel.animator->CurrentState(), "Idle");
        Frames(1);
        EXPECT_EQ(panel.animator->CurrentState(), open ? "Close" : "Idle");
        engine->Destroy(host);
        Frames(1);
    }
}

TEST_F(InterfaceEffectsTest, TransitionExpandShowsThePanelAndPlaysItsStates) {
    engine::Node& host = Root("Host");
    // The panel begins hidden, so Expand has to activate it as well as play the state.
    StylePanel panel(host);
    auto& transition = host.AddComponent<TransitionAnimation>();
    transition.stylePanel = &panel.node;
    Frames(1);
    transition.Expand();
    EXPECT_TRUE(panel.node.ActiveSelf());
    EXPECT_EQ(panel.animator->CurrentState(), "Expand");
    EXPECT_EQ(transition.lastAnimator.Get(), panel.animator);
    Seconds(0.4);
    EXPECT_EQ(panel.group->Alpha(), 1.0f);
    transition.Close();
    EXPECT_EQ(panel.animator->CurrentState(), "Close");
    Seconds(0.4);
    EXPECT_EQ(panel.group->Alpha(), 0.0f);
}

TEST_F(InterfaceEffectsTest, AnimatedButtonSetsTheClickTrigger) {
    engine::Node& node = Root("Button");
    auto& animator = node.AddComponent<engine::Animator>();
    animator.AddState("Normal", {});
    animator.AddState("Pressed", {});
    animator.AddTriggerTransition("IsClicked", "Pressed");
    auto& button = node.AddComponent<AnimatedButton>();
    button.animator = &animator;
    Frames(1);
    button.OnButtonClick();
    // The click just sets the trigger; the animator acts on it when it updates, so the state is
    // read a frame later.
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Pressed");
}

}  // namespace
}  // namespace vellora
