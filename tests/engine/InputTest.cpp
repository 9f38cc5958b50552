/*
 * Feeds made-up pointer and key events to the engine and checks which button ends up clicked and
 * what the per-frame input state reads. Events wait in a queue until frames are run, so a test
 * sends them, runs enough frames for them to be taken, and then looks at the result. Buttons made
 * by the fixture append their name to one shared list, whose order is the order of the clicks.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiPlacement.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Input;
using engine::Rect;
using engine::Vector2;
using testsupport::Place;

class InputTest : public testsupport::EngineTest {
protected:
    // A button with an image face; counts its clicks.
    engine::Button& AddButton(engine::Node& parent, const std::string& name, Rect rect) {
        engine::Node& node = Place(parent, name, rect);
        // The image is what a raycast hits: the button has no area of its own, as the FaceDisabled
        // case below shows.
        node.AddComponent<engine::Image>();
        auto& button = node.AddComponent<engine::Button>();
        // The name is copied because the parameter is a reference that may be gone when the click
        // comes; the list belongs to the fixture, which must outlive the click.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Tap(Vector2 point) {
        Input::PointerDown(point);
        Input::PointerUp(point);
        // The press and the release are taken in separate frames, so a single frame would leave
        // the release waiting.
        Frames(2);
    }

    engine::Node& Root(const std::string& name = "Canvas") { return testsupport::ScreenRoot(TestScene(), name); }

    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(InputTest, TapGoesToTheTopmostOfOverlappingButtons) {
    auto& root = Root();
    AddButton(root, "Below", {100, 100, 200, 100});
    AddButton(root, "Above", {150, 100, 200, 100});
    Tap({200, 150});  // both cover this point; the later sibling is drawn on top
    Tap({120, 150});  // only the lower one here
    Tap({10, 10});    // nothing
    EXPECT_EQ(clicks, (Clicks{"Above", "Below"}));
    EXPECT_EQ(Input::RaycastTopmost({200, 150})->Name(), "Above");
    EXPECT_EQ(Input::RaycastTopmost({10, 10}), nullptr);
}

// How the upper of two overlapping buttons is set up, and who gets the tap where they overlap.
struct OverlapCase {
    const char* name;
    // Runs once both buttons exist; `upper` is given the holder above the button, not the button's
    // own node, so a case can act on either an ancestor or the control.
    std::function<void(engine::Node& upper, engine::Button& button)> setUp;
    Clicks expected;
};

class OverlapTest : public InputTest, public ::testing::WithParamInterface<OverlapCase> {};

// Both buttons cover the same square, and the holder comes later in the tree, so only setUp
// decides who is clicked. The holder has no image and catches nothing itself, which lets a tap
// fall through to Lower once the upper button is out of the way.
TEST_P(OverlapTest, UpperButtonSetUp) {
    auto& root = Root();
    AddButton(root, "Lower", {0, 0, 200, 200});
    auto& holder = Place(root, "Holder", {0, 0, 540, 960});
    auto& upper = AddButton(holder, "Upper", {0, 0, 200, 200});
    GetParam().setUp(holder, upper);
    Tap({100, 100});
    EXPECT_EQ(clicks, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routing, OverlapTest,
    ::testing::Values(
        OverlapCase{"Plain", [](engine::Node&, engine::Button&) {}, {"Upper"}},
        OverlapCase{"Inactive", [](engine::Node&, engine::Button& b) { b.GetNode().SetActive(false); }, {"Lower"}},
        OverlapCase{"AncestorInactive", [](engine::Node& h, engine::Button&) { h.SetActive(false); }, {"Lower"}},
        // A disabled control on top still catches the tap, as on a device.
        OverlapCase{"NotInteractable", [](engine::Node&, engine::Button& b) { b.SetInteractable(false); }, {}},
        OverlapCase{"ButtonDisabled", [](engine::Node&, engine::Button& b) { b.SetEnabled(false); }, {}},
        OverlapCase{"FaceNotRaycastTarget",
                    [](engine::Node&, engine::Button& b) {
                        b.GetNode().GetComponent<engine::Image>()->SetRaycastTarget(false);
                    },
                    {"Lower"}},
        OverlapCase{"FaceDisabled",
                    [](engine::Node&, engine::Button& b) {
                        b.GetNode().GetComponent<engine::Image>()->SetEnabled(false);
                    },
                    {"Lower"}},
        OverlapCase{"GroupLetsRaycastsThrough",
                    [](engine::Node& h, engine::Button&) {
                        // Set on the holder, it reaches the button below it: the face is no longer
                        // hit.
                        h.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
                    },
                    {"Lower"}},
        OverlapCase{"GroupNotInteractable",
                    [](engine::Node& h, engine::Button&) {
                        // Unlike the case above, the face is still hit, so the tap stops there and
                        // Lower gets nothing.
                        h.AddComponent<engine::CanvasGroup>().SetInteractable(false);
                    },
                    {}},
        OverlapCase{"DisabledGroupHasNoSay",
                    [](engine::Node& h, engine::Button&) {
                        // Either setting would take the tap from Upper if the group were enabled;
                        // Upper being clicked shows that both are ignored.
                        auto& group = h.AddComponent<engine::CanvasGroup>();
                        group.SetBlocksRaycasts(false);
                        group.SetInteractable(false);
                        group.SetEnabled(false);
                    },
                    {"Upper"}},
        OverlapCase{"TransparentGroupStillBlocks",
                    [](engine::Node& h, engine::Button&) { h.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f); },
                    {"Upper"}},
        OverlapCase{"DisabledCanvasHidesAll",
                    [](engine::Node& h, engine::Button&) { h.AddComponent<engine::Canvas>().SetEnabled(false); },
                    {"Lower"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, HigherSortingOrderWinsRegardlessOfTreeOrder) {
    // Front comes first in the tree, so by tree order Behind would take both taps. Back keeps the
    // default order: 5 puts Front above it, -1 below.
    auto& front = Root("Front");
    auto& frontCanvas = front.AddComponent<engine::Canvas>();
    frontCanvas.SetSortingOrder(5);
    AddButton(front, "InFront", {0, 0, 200, 200});
    auto& back = Root("Back");  // later in the tree, lower order
    back.AddComponent<engine::Canvas>();
    AddButton(back, "Behind", {0, 0, 200, 200});
    Tap({100, 100});
    frontCanvas.SetSortingOrder(-1);
    Tap({100, 100});
    EXPECT_EQ(clicks, (Clicks{"InFront", "Behind"}));
}

TEST_F(InputTest, NestedCanvasDrawsWithItsRootCanvas) {
    auto& low = Root("Low");
    low.AddComponent<engine::Canvas>().SetSortingOrder(0);
    auto& nested = Place(low, "Nested", {0, 0, 540, 960});
    nested.AddComponent<engine::Canvas>().SetSortingOrder(100);  // not a root canvas: its order has no say
    AddButton(nested, "Nested", {0, 0, 200, 200});
    auto& high = Root("High");
    high.AddComponent<engine::Canvas>().SetSortingOrder(1);
    AddButton(high, "High", {0, 0, 200, 200});
    // Were the nested order counted, 100 would beat 1 and Nested would be clicked; as it is, the
    // roots compare 0 against 1.
    Tap({100, 100});
    EXPECT_EQ(clicks, (Clicks{"High"}));
}

TEST_F(InputTest, ImageWithoutButtonOnTopBlocksTaps) {
    auto& root = Root();
    AddButton(root, "Button", {0, 0, 200, 200});
    // A later sibling over the whole screen. The hit does not pass on to what lies beneath, and
    // nothing above the blocker in the tree takes the click, so the tap is lost.
    Place(root, "Blocker", {0, 0, 540, 960}).AddComponent<engine::Image>();
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto& root = Root();
    AddButton(root, "A", {0, 0, 100, 100});
    AddButton(root, "B", {200, 0, 100, 100});
    Input::PointerDown({50, 50});
    Input::PointerUp({250, 50});  // released over another button
    Input::PointerDown({250, 50});
    Input::PointerUp({400, 400});  // released over nothing
    Input::PointerDown({50, 50});
    Input::PointerMove({400, 400});  // wanders off and comes back
    Input::PointerUp({60, 60});
    Frames(8);
    // Only the third gesture counts: wandering off does not cancel a press, since the release at
    // (60, 60) is back inside A.
    EXPECT_EQ(clicks, (Clicks{"A"}));
}

TEST_F(InputTest, TapOnLabelBubblesToTheButton) {
    auto& root = Root();
    auto& button = AddButton(root, "Buy", {0, 0, 200, 100});
    Place(button.GetNode(), "Label", {10, 10, 180, 80}).AddComponent<engine::Text>().SetText("Buy");
    Tap({100, 50});
    EXPECT_EQ(clicks, (Clicks{"Buy"}));
    // The raycast reports the node really hit, which is the label; the click climbs to the button
    // above it.
    EXPECT_EQ(Input::RaycastTopmost({100, 50})->Name(), "Label");
}

TEST_F(InputTest, ButtonThatTurnsNonInteractableOrGoesAwayBeforeReleaseIsNotClicked) {
    auto& root = Root();
    auto& button = AddButton(root, "A", {0, 0, 100, 100});
    Input::PointerDown({50, 50});
    Frames(1);
    // Switched off between press and release: being interactable at the press is not enough.
    button.SetInteractable(false);
    Input::PointerUp({50, 50});
    Frames(1);
    button.SetInteractable(true);
    Input::PointerDown({50, 50});
    Frames(1);
    engine->Destroy(button.GetNode());
    // Removes the node before the release arrives, so the release has to cope with a press whose
    // button no longer exists.
    Frames(1);
    Input::PointerUp({50, 50});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, TakesTapTellsWhetherATapAtTheCentreWouldReachTheButton) {
    auto& root = Root();
    auto& free = AddButton(root, "Free", {0, 0, 100, 100});
    auto& covered = AddButton(root, "Covered", {200, 0, 100, 100});
    auto& off = AddButton(root, "Off", {400, 0, 100, 100});
    off.SetInteractable(false);
    auto& plain = Place(root, "Plain", {0, 300, 100, 100});
    plain.AddComponent<engine::Image>();
    Place(root, "Cover", {200, 0, 100, 100}).AddComponent<engine::Image>();
    EXPECT_TRUE(Input::TakesTap(free.GetNode()));
    EXPECT_FALSE(Input::TakesTap(covered.GetNode()));
    EXPECT_FALSE(Input::TakesTap(off.GetNode()));
    EXPECT_FALSE(Input::TakesTap(plain));
    free.GetNode().SetActive(false);
    // No frame is run in this test: the answer follows the tree as it stands at the call.
    EXPECT_FALSE(Input::TakesTap(free.GetNode()));
}

TEST_F(InputTest, TapNodeClicksTheNodeAtItsCentreOverTwoFrames) {
    auto& root = Root();
    auto& button = AddButton(root, "A", {300, 500, 100, 50});
    Input::TapNode(button.GetNode());
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Input::HasPendingEvents());
    Frames(1);
    EXPECT_EQ(clicks, (Clicks{"A"}));
    EXPECT_FALSE(Input::HasPendingEvents());
    // The centre of the rectangle: 300 + 100 / 2 and 500 + 50 / 2.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{350, 525}));
}

TEST_F(InputTest, PerFrameStateFollowsThePrimaryPointer) {
    Input::PointerDown({10, 20});
    Frames(1);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::PointerHeld());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    Frames(1);
    EXPECT_FALSE(Input::PointerPressedThisFrame());
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    Input::PointerMove({30, 40});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 40}));
    Input::PointerUp({35, 45});
    Frames(1);
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    // The touch stays for the frame of its release so that Ended can be read; the next frame drops
    // it.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(Input::PointerPosition(), (Vector2{35, 45}));
    Frames(1);
    EXPECT_FALSE(Input::PointerReleasedThisFrame());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    Input::KeyDown();
    Frames(1);
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::PointerPressedThisFrame());
}

TEST_F(InputTest, StrayReleaseAndRepeatedPressAreHarmless) {
    auto& root = Root();
    AddButton(root, "A", {0, 0, 100, 100});
    Input::PointerUp({50, 50});  // no press before it
    Frames(1);
    EXPECT_FALSE(Input::PointerReleasedThisFrame());
    Input::PointerDown({50, 50});
    Input::PointerDown({60, 60});  // a second press while held counts as a move
    Input::PointerUp({60, 60});
    // One frame for each event; the press and the move make a single gesture, so A is clicked
    // once.
    Frames(3);
    EXPECT_EQ(clicks, (Clicks{"A"}));
}

TEST_F(InputTest, PressRaisesListenersEvenWhenNotInteractable) {
    auto& root = Root();
    auto& button = AddButton(root, "A", {0, 0, 100, 100});
    button.SetInteractable(false);
    // Press calls the listeners directly, with no pointer event and no frame, so the interactable
    // check that stops taps does not apply.
    button.Press();
    EXPECT_EQ(clicks, (Clicks{"A"}));
}

}  // namespace
