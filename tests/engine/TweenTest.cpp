/*
 * Runs tweens frame by frame in a test engine and checks the values they write, when they
 * complete, and what happens when they are killed or their target is destroyed. Starting a tween
 * changes nothing by itself: Frames advances the time, after which the test reads the node's scale
 * or the group's alpha. The easing curves are checked directly, without an engine.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vector2;

class TweenTest : public testsupport::EngineTest {
protected:
    engine::Node& MakeNode(const char* name = "Target") { return TestScene().CreateRoot(name); }
    static Vector2 Scale(const engine::Node& node) { return node.Rect().localScale; }

    // The scale of a half-second shake, frame by frame, drawn from a generator of `seed`.
    std::vector<Vector2> ShakePath(engine::Node& node, std::uint64_t seed) {
        // Installed before the shake starts, and new on each call, so two paths with one seed draw
        // the same numbers from the beginning.
        scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(seed));
        Tween::ShakeScale(node, 0.5f, 0.15f, 10, 90.0f, true, Ease::InOutBack);
        std::vector<Vector2> path;
        // These frames have to outlast the half-second shake, because the last element is later
        // expected to be the resting scale.
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            path.push_back(Scale(node));
        }
        return path;
    }
};

// Starts a scale tween from inside a frame's updates, before the tween runner has had its turn.
class StartsTweenInUpdate : public engine::Component {
public:
    bool started = false;

protected:
    void Update() override {
        // Update runs every frame; without this guard a new scale tween would start each time.
        if (started) return;
        started = true;
        Tween::ScaleTo(GetNode(), {2.0f, 2.0f}, 1.0f, Ease::Linear);
    }
};

TEST_F(TweenTest, ScaleToMovesByGameTimeEndsExactlyOnItsValueAndCompletesOnce) {
    auto& node = MakeNode();
    int completions = 0;
    auto id = Tween::ScaleTo(node, {2.0f, 3.0f}, 1.0f, Ease::Linear, [&] { ++completions; });
    EXPECT_TRUE(Tween::IsActive(id));
    EXPECT_EQ(Scale(node), (Vector2{1.0f, 1.0f})) << "nothing moves before the next frame";

    // Steps of 0.25 s add up to 1 s without rounding, so exact comparison works. After the first,
    // x is 1 + 0.25 * 1 = 1.25 and y is 1 + 0.25 * 2 = 1.5.
    Frames(1, 0.25f);
    EXPECT_EQ(Scale(node), (Vector2{1.25f, 1.5f}));
    Frames(2, 0.25f);
    EXPECT_EQ(completions, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(Scale(node), (Vector2{2.0f, 3.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsActive(id));
    Frames(5);
    EXPECT_EQ(completions, 1);

    // A tween started during a frame does not take that frame's time.
    auto& starter = MakeNode("Starter").AddComponent<StartsTweenInUpdate>();
    // The tween starts in this frame's Update, before the runner's turn, yet the scale must still
    // be 1 afterwards. The next frame is the first to count and gives 1.25.
    Frames(1, 0.25f);
    ASSERT_TRUE(starter.started);
    EXPECT_EQ(Scale(starter.GetNode()), (Vector2{1.0f, 1.0f}));
    Frames(1, 0.25f);
    EXPECT_EQ(Scale(starter.GetNode()), (Vector2{1.25f, 1.25f}));
}

TEST_F(TweenTest, TweensStandStillAtTimeScaleZero) {
    auto& group = MakeNode().AddComponent<engine::CanvasGroup>();
    bool faded = false;
    Tween::Fade(group, 0.0f, 0.5f, Ease::Linear, [&] { faded = true; });
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);

    engine::Time::SetTimeScale(0.0f);
    // However many frames pass, none adds game time, so the fade must stay at its halfway value.
    Frames(120);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(faded);

    engine::Time::SetTimeScale(1.0f);
    // The second 0.25 s completes the 0.5 s fade, which shows that the pause cost it nothing.
    Frames(1, 0.25f);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(faded);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompletingAndKillAllTakesOnlyItsTarget) {
    auto& a = MakeNode("A");
    auto& aGroup = a.AddComponent<engine::CanvasGroup>();
    auto& b = MakeNode("B");
    std::vector<const char*> done;
    Tween::ScaleTo(a, {3.0f, 3.0f}, 1.0f, Ease::Linear, [&] { done.push_back("a scale"); });
    Tween::Fade(aGroup, 0.0f, 1.0f, Ease::Linear, [&] { done.push_back("a fade"); });
    auto bId = Tween::ScaleTo(b, {5.0f, 5.0f}, 1.0f, Ease::Linear, [&] { done.push_back("b"); });
    Frames(1, 0.5f);

    EXPECT_EQ(Tween::KillAll(a, false), 1) << "the group's fade belongs to the group, not the node";
    // Half of the way from 1 to 3 is 2.
    EXPECT_EQ(Scale(a), (Vector2{2.0f, 2.0f})) << "a kill without completing leaves the value where it is";
    Tween::Kill(bId, true);
    EXPECT_EQ(Scale(b), (Vector2{5.0f, 5.0f}));
    // The tween has already ended, so killing its id again must not run the completion a second
    // time.
    Tween::Kill(bId, true);
    EXPECT_EQ(done, (std::vector<const char*>{"b"}));

    // A completion that starts a new tween on the same target (a pop restarting itself): the new one survives.
    auto& group = aGroup;
    // Ends the fade that the node's KillAll left running; the count of 1 proves it was still
    // there.
    EXPECT_EQ(Tween::KillAll(group, false), 1);
    EXPECT_EQ(done, (std::vector<const char*>{"b"}));
    group.SetAlpha(1.0f);
    Tween::Fade(group, 0.5f, 1.0f, Ease::Linear, [&] {
        done.push_back("first fade");
        Tween::Fade(group, 0.0f, 1.0f, Ease::Linear, [&] { done.push_back("second fade"); });
    });
    // The callback adds the second fade while KillAll is at work. Only the first may be taken: if
    // the new one were completed too, alpha would be 0 here instead of 0.5.
    EXPECT_EQ(Tween::KillAll(group, true), 1);
    EXPECT_EQ(group.Alpha(), 0.5f);
    // Two steps of 0.5 s carry the surviving second fade through its full second.
    Frames(2, 0.5f);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(done, (std::vector<const char*>{"b", "first fade", "second fade"}));
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsQuietly) {
    auto& node = MakeNode();
    auto& group = node.AddComponent<engine::CanvasGroup>();
    int completions = 0;
    auto scale = Tween::ShakeScale(node, 1.0f, 0.2f, 10, 90.0f, true, Ease::InOutBack, [&] { ++completions; });
    auto fade = Tween::Fade(group, 0.0f, 1.0f, Ease::Linear, [&] { ++completions; });
    Frames(3);
    engine->Destroy(node);
    // The runner gets one frame after the destruction before the ids are checked.
    Frames(1);
    EXPECT_FALSE(Tween::IsActive(scale));
    EXPECT_FALSE(Tween::IsActive(fade));
    Frames(120);
    // Completing a kill normally writes the end value and runs the callback; with the target gone
    // it must do neither.
    Tween::Kill(scale, true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ShakeIsRepeatableStaysWithinItsStrengthAndReturnsToItsScale) {
    auto a = ShakePath(MakeNode("First"), 7);
    auto b = ShakePath(MakeNode("Second"), 7);
    auto c = ShakePath(MakeNode("Third"), 8);
    EXPECT_EQ(a, b) << "the same seed shakes the same way";
    EXPECT_NE(a, c);

    float largest = 0.0f;
    // The distance from the resting scale (1, 1), taking both axes together.
    for (Vector2 scale : a) largest = std::max(largest, std::hypot(scale.x - 1.0f, scale.y - 1.0f));
    EXPECT_GT(largest, 0.05f);
    // A swing from one side to the other spans up to 0.3, a tenth of which is 0.03, so the limit
    // is 0.15 + 0.03 = 0.18.
    EXPECT_LE(largest, 0.15f * 1.2f) << "a back ease overshoots each swing by at most a tenth of its span";
    EXPECT_EQ(a.back(), (Vector2{1.0f, 1.0f})) << "after 0.5 s the scale is back exactly";

    // Stopping a shake with completion puts the scale back at once, as a new pop expects.
    auto& node = MakeNode("Popped");
    // Starting from 2 shows that a shake returns to the scale it found, not to 1.
    node.Rect().localScale = {2.0f, 2.0f};
    bool restored = false;
    Tween::ShakeScale(node, 1.0f, 0.3f, 10, 90.0f, false, Ease::InOutBack, [&] { restored = true; });
    Frames(20);
    EXPECT_NE(Scale(node), (Vector2{2.0f, 2.0f}));
    Tween::KillAll(node, true);
    EXPECT_EQ(Scale(node), (Vector2{2.0f, 2.0f}));
    EXPECT_TRUE(restored);
}

TEST_F(TweenTest, PunchSpringsBackPastItsStartOnlyWithElasticity) {
    struct Case {
        float elasticity;
        bool dipsBelowStart;
    };
    for (Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        auto& node = MakeNode();
        bool done = false;
        Tween::PunchScale(node, {0.5f, 0.5f}, 1.0f, 1, c.elasticity, Ease::Linear, [&] { done = true; });
        float low = 1.0f, high = 1.0f;
        for (int i = 0; i < 60; ++i) {
            // Sixty steps of 1/64 s make 0.9375 s, so the extremes are sampled while the punch
            // still runs. The four frames after the loop bring it to exactly 1 s.
            Frames(1, 1.0f / 64.0f);
            low = std::min(low, Scale(node).x);
            high = std::max(high, Scale(node).x);
        }
        Frames(4, 1.0f / 64.0f);
        // The full punch would reach 1 + 0.5 = 1.5; the slack allows for frames that miss the
        // exact peak.
        EXPECT_GT(high, 1.45f) << c.elasticity;
        EXPECT_EQ(low < 1.0f, c.dipsBelowStart) << c.elasticity;
        EXPECT_EQ(Scale(node), (Vector2{1.0f, 1.0f})) << c.elasticity;
        EXPECT_TRUE(done) << c.elasticity;
    }
}

TEST(EaseTest, CurvesStartAndEndExactlyAndBackOvershoots) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75. Times outside 0 to 1 are held to the nearer end,
    // and NaN counts as 0, so a bad time can't reach a target's value.
    for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                   Case{Ease::InOutBack, 0.5f, 0.5f}, Case{Ease::InOutBack, 0.0f, 0.0f},
                   Case{Ease::InOutBack, 1.0f, 1.0f}, Case{Ease::OutQuad, -1.0f, 0.0f},
                   Case{Ease::OutQuad, 2.0f, 1.0f}, Case{Ease::Linear, std::nanf(""), 0.0f}}) {
        EXPECT_FLOAT_EQ(engine::Eased(c.ease, c.t), c.expected) << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_LT(engine::Eased(Ease::InOutBack, 0.15f), 0.0f);
    EXPECT_GT(engine::Eased(Ease::InOutBack, 0.85f), 1.0f);
}

TEST(TweenWithoutEngineTest, DoesNothing) {
    testsupport::LogCapture log;
    engine::Node node("Loose");
    bool done = false;
    // Without an engine the returned id is 0 and the callback is dropped, not run at once.
    EXPECT_EQ(Tween::ScaleTo(node, {2.0f, 2.0f}, 1.0f, Ease::Linear, [&] { done = true; }), 0u);
    EXPECT_EQ(Tween::KillAll(node, true), 0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(log.Contains("no engine runs"));
}

TEST(EaseTest, OutBackOvershootsAndOutBounceLandsThenBouncesLower) {
    EXPECT_GT(engine::Eased(Ease::OutBack, 0.6f), 1.05f);
    EXPECT_FLOAT_EQ(engine::Eased(Ease::OutBack, 1.0f), 1.0f);
    // The bounce pieces join at fractions of 2.75 that floats can't hold exactly, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(engine::Eased(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);  // first landing
    EXPECT_NEAR(engine::Eased(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);  // top of the first bounce
    // The top of the next bounce: it falls back by only 0.0625, where the first fell back by 0.25.
    EXPECT_NEAR(engine::Eased(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5f);
    for (Ease ease : {Ease::OutBack, Ease::OutBounce}) {
        EXPECT_EQ(engine::Eased(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Eased(ease, 1.0f), 1.0f);
    }
}

}  // namespace

