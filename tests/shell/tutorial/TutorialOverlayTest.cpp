/*
 * Exercises the parts of the overlay that point, block and press, on the scene the fixture builds.
 * Some tests call the indicator controller or the blocker pool directly, others begin a tutorial
 * and tap through it, and the last raises the hotspot event by hand. Positions are compared either
 * as anchored positions, which depend on the parent, or on the screen, which allows for fingers
 * that move between parents.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TutorialFixture.h"

namespace vellora {
namespace {

using testing::InReceiver;
using testing::TutorialTest;
using Direction = TutorialIndicatorDirection;

// Takes the lower left corner and adds the pivot's share of the size: a rectangle {0, 0, 96, 96}
// with pivot {0.5, 0.5} gives {48, 48}. The result does not depend on which parent the node hangs
// from.
engine::Vector2 PivotOnScreen(const engine::Node& node) {
    const engine::Rect rect = node.WorldRect();
    return {rect.x + rect.width * node.Rect().pivot.x, rect.y + rect.height * node.Rect().pivot.y};
}

// How far each finger bounces from where it starts, in canvas units. A 0.1 amplitude only trembles; a
// negative one holds the axis still at twice its value.
TEST_F(TutorialTest, FingersBounceAlongTheirDirection) {
    using F = TutorialIndicatorsUiController::Fingers;
    // The finger is a pointer to a member of Fingers, so one loop can pick a different node for
    // each case. The four numbers are the extremes its anchored position should reach.
    struct Case {
        Direction direction;
        engine::Ref<engine::Node> F::*finger;
        float minX, maxX, minY, maxY;
    };
    // UpAndLeft shows both rules at once: x bounces between -50 and 0, while y, with an amplitude
    // of -50, stays at -100. UpAndRight has both axes held, so its minimum and maximum are equal.
    const Case cases[] = {
        {Direction::Up, &F::FingerUp, -0.1f, 0.0f, 0.0f, 60.0f},
        {Direction::UpAndRight, &F::FingerUpRight, -100.0f, -100.0f, -100.0f, -100.0f},
        {Direction::Right, &F::FingerRight, -60.0f, 0.0f, 0.0f, 0.1f},
        {Direction::DownAndRight, &F::FingerDownRight, -50.0f, 0.0f, 0.0f, 50.0f},
        {Direction::Down, &F::FingerDown, 0.0f, 0.1f, 0.0f, 60.0f},
        {Direction::DownAndLeft, &F::FingerDownLeft, 0.0f, 50.0f, 0.0f, 50.0f},
        {Direction::Left, &F::FingerLeft, 0.0f, 60.0f, 0.0f, 0.1f},
        {Direction::UpAndLeft, &F::FingerUpLeft, -50.0f, 0.0f, -100.0f, -100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        indicators->ShowIndicator(TutorialIndicatorType::Finger, c.direction, {}, nullptr);
        engine::Node& finger = *(indicators->fingers.*c.finger);
        EXPECT_FALSE(finger.ActiveSelf()) << "a finger shows 0.1 s after it is placed";
        // Just past the 0.1 s delay, so that sampling starts close to the start of the bounce.
        Seconds(0.12);
        ASSERT_TRUE(finger.ActiveSelf());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        // At 1.5 a frame the counter moves 300 in 200 frames. The longest bounce is 60 out and 60
        // back, 120 in all, so both extremes are passed more than once.
        for (int frame = 0; frame < 200; ++frame) {
            const engine::Vector2 at = finger.Rect().anchoredPosition;
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
            Frames(1);
        }
        // The counter moves 1.5 a frame, so a peak may fall up to 0.75 between two frames.
        EXPECT_NEAR(minX, c.minX, 0.8f);
        EXPECT_NEAR(maxX, c.maxX, 0.8f);
        EXPECT_NEAR(minY, c.minY, 0.8f);
        EXPECT_NEAR(maxY, c.maxY, 0.8f);
        // Each of these three has a case of its own. From the case after it onwards, this check
        // shows that pointing in a new direction hides the finger shown before.
        for (engine::Ref<engine::Node> F::*other : {&F::FingerUp, &F::FingerRight, &F::FingerDownLeft}) {
            if (other != c.finger) {
                EXPECT_FALSE((indicators->fingers.*other)->ActiveSelf());
            }
        }
    }
    // The last case left FingerUpLeft showing. None hides it although the direction passed here is
    // Up.
    indicators->ShowIndicator(TutorialIndicatorType::None, Direction::Up, {}, nullptr);
    EXPECT_FALSE(indicators->fingers.FingerUpLeft->ActiveSelf());
}

// Two tasks share one hotspot, at {100, 400} and 80 x 60 in size. Without an offset the finger
// sits on the middle, 100 + 40 and 400 + 30. UpAndRight is used because both its axes are held, so
// the place does not depend on the frame in which it is read.
TEST_F(TutorialTest, AFingerOnTheHotspotSitsOnItsAnchorPointOrAtItsOffset) {
    TutorialTask task = Task(TutorialTaskType::ClickHotspot);
    task.inputHotspotAnchorData = RectAt({100.0f, 400.0f, 80.0f, 60.0f});
    task.indicator = TutorialIndicatorType::Finger;
    task.indicatorDirection = Direction::UpAndRight;  // it stands still
    task.indicatorPositionSameAsHotspot = true;
    // Copied after the other fields are set, so the offset is the only difference between the
    // tasks.
    TutorialTask offset = task;
    offset.indicatorOffset = {10.0f, 20.0f};
    Begin(MakeTutorial({task, offset}));
    engine::Node& finger = *indicators->fingers.FingerUpRight;
    EXPECT_EQ(finger.Parent(), controller->hotspot.Get());
    EXPECT_EQ(finger.Rect().anchoredPosition, (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(PivotOnScreen(finger), (engine::Vector2{140.0f, 430.0f})) << "the hotspot's middle, where its anchors are";
    Seconds(0.2);

    // Inside the hotspot, which spans x 100 to 180 and y 400 to 460; a tap elsewhere would not
    // finish a ClickHotspot task.
    TapAt({150.0f, 430.0f});
    ASSERT_EQ(Controller().CurrentTaskIndex(), 1);
    // Waits out the 0.1 s before a finger shows, so the bounce has set its position: 100 + 10 -
    // 100 = 10 and 400 + 20 - 100 = 320.
    Seconds(0.2);
    // Local to the hotspot's pivot (its lower left corner), moved by the bounce's fixed (-100, -100).
    EXPECT_EQ(PivotOnScreen(finger), (engine::Vector2{10.0f, 320.0f}));
}

TEST_F(TutorialTest, ANewTaskStopsTheFingerWhereItIs) {
    TutorialTask pointing = Task(TutorialTaskType::ClickAnywhere);
    pointing.indicator = TutorialIndicatorType::Finger;
    pointing.indicatorDirection = Direction::Down;
    pointing.indicatorPosition = {0.0f, -200.0f};
    TutorialTask later = Task(TutorialTaskType::ClickAnywhere);
    // The long delay keeps the second task from showing during the half second below, so the
    // finger is seen after the first task has ended and before the next one places anything.
    later.startDelay = 1.0f;
    Begin(MakeTutorial({pointing, later}));
    Seconds(0.3);
    engine::Node& finger = *indicators->fingers.FingerDown;
    EXPECT_EQ(finger.Parent(), indicators->fingersParentRectTransform.Get());
    EXPECT_NE(finger.Rect().anchoredPosition.y, -200.0f) << "bouncing";

    TapAt(InReceiver);
    // The tap ends the bounce but leaves the finger visible where it stopped; hiding it is left to
    // ResetUI.
    const engine::Vector2 stopped = finger.Rect().anchoredPosition;
    Seconds(0.5);
    EXPECT_EQ(finger.Rect().anchoredPosition, stopped);
    ui->ResetUI();
    EXPECT_FALSE(finger.ActiveSelf());
}

TEST_F(TutorialTest, InputBlockersTakeTheirPlacesAsFarAsThePoolGoes) {
    // Three places for two nodes: the first two are filled in order and the third is dropped. An
    // empty list switches both nodes off again.
    pool->SetInputBlockers({RectAt({0, 0, 10, 10}), RectAt({20, 0, 10, 10}), RectAt({40, 0, 10, 10})});
    EXPECT_TRUE(pool->inputBlocker[0]->ActiveSelf());
    EXPECT_TRUE(pool->inputBlocker[1]->ActiveSelf());
    EXPECT_EQ(pool->inputBlocker[1]->WorldRect(), (engine::Rect{20, 0, 10, 10}));
    pool->SetInputBlockers({});
    EXPECT_FALSE(pool->inputBlocker[0]->ActiveSelf());
    EXPECT_FALSE(pool->inputBlocker[1]->ActiveSelf());
}

TEST_F(TutorialTest, HotspotTapsPressWhatTheSceneBound) {
    int raised = 0;
    // Index 2 gets an event but no button, the reverse of the fixture's index 1, so each count can
    // come from one binding only.
    hotspots->sceneHotspotIdEvent["Panel"][2].AddListener([&raised] { ++raised; });
    struct Case {
        const char* panel;
        int index;
        HotspotCallType call;
        int presses;
        int events;
    };
    // Both uses whatever is bound under the key, so it gives one press for index 1 and one event
    // for index 2. None does nothing even where a button is bound, and an unknown panel is passed
    // over.
    const Case cases[] = {
        {"Panel", 1, HotspotCallType::OnClick, 1, 0}, {"Panel", 2, HotspotCallType::OnEvent, 0, 1},
        {"Panel", 1, HotspotCallType::Both, 1, 0},    {"Panel", 2, HotspotCallType::Both, 0, 1},
        {"Panel", 1, HotspotCallType::None, 0, 0},    {"Elsewhere", 1, HotspotCallType::Both, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.index) + " " + std::to_string(static_cast<int>(c.call)));
        // The cases share one scene and its listeners, so the counts start again for each case.
        hotspotPresses = raised = 0;
        EventManager::Instance()->OnHotspotClicked.Invoke(c.panel, c.index, c.call);
        EXPECT_EQ(hotspotPresses, c.presses);
        EXPECT_EQ(raised, c.events);
    }
}

}  // namespace
}  // namespace vellora
