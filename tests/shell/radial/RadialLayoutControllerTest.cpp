/*
 * Tests a carousel that turns a ring of buttons until the active one is at the front. The fixture
 * builds the node tree by hand and fills the ring through the controller's Setup; Next, Previous,
 * the navigation buttons or a swipe then start a turn, and Settle runs frames until it is over.
 * Results are read from the layout's start angle, the indicator text, the pressable buttons and
 * the recorded presses. A turn takes many frames, so a test settles before it reads the final
 * state, unless it looks at the middle of a turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/layout/RadialLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/radial/RadialItemManager.h"
#include "shell/radial/RadialLayoutController.h"

namespace vellora {
namespace {

// A carousel on a 180° arc: a ring of buttons built from an inactive template, next and previous buttons
// and a page indicator.
class RadialLayoutControllerTest : public testsupport::EngineTest {
protected:
    RadialLayoutControllerTest() {
        engine::Node& root = TestScene().CreateRoot("Carousel");
        root.Rect().sizeDelta = {720.0f, 1280.0f};
        controller = &root.AddComponent<RadialLayoutController>();
        engine::Node& ring = root.AddChild("Ring");
        layout = &ring.AddComponent<engine::RadialLayout>();
        // The buttons are spread over this arc from end to end, so one turn is the arc divided by
        // one less than the number of buttons: 180 / 4 = 45 degrees for five buttons, 180 / 2 = 90
        // for three.
        layout->SetMinAngle(180.0f);
        // The template hangs beside the ring and not inside it, so the holder's child count covers
        // only the buttons made from it.
        engine::Node& item = root.AddChild("Template");
        item.Rect().sizeDelta = {100.0f, 100.0f};
        auto& manager = item.AddComponent<RadialItemManager>();
        item.AddComponent<engine::Image>();
        manager.radialButton = &item.AddComponent<engine::Button>();
        manager.buttonImage = &item.AddComponent<engine::Image>();
        manager.buttonCaption = &item.AddChild("Caption").AddComponent<engine::Text>();
        item.SetActive(false);
        controller->buttonsHolder = &ring;
        controller->radialLayout = layout;
        controller->radialItemTemplate = &item;
        controller->nextButton = &Navigation(root, "Next");
        controller->previousButton = &Navigation(root, "Previous");
        controller->indicatorText = &root.AddChild("Indicator").AddComponent<engine::Text>();
        Frames(1);
    }

    static engine::Button& Navigation(engine::Node& root, const std::string& name) {
        engine::Node& node = root.AddChild(name);
        node.AddComponent<engine::Image>();
        return node.AddComponent<engine::Button>();
    }

    // `count` buttons "B0"…, each press recorded.
    void Setup(int count, bool recycle = false, std::optional<bool> wrap = true) {
        std::vector<std::string> texts;
        std::vector<std::function<void()>> actions;
        for (int i = 0; i < count; ++i) {
            texts.push_back("B" + std::to_string(i));
            // The index is captured by value, so each button records its own number.
            actions.push_back([this, i] { pressed.push_back(i); });
        }
        // The three lists must be equally long, or the controller refuses the whole setup. The
        // icon name is the same for each button because no test looks at it.
        controller->Setup(texts, std::vector<std::string>(texts.size(), "Icon"), actions, true, true, true,
                          recycle, wrap);
        Frames(1);
    }
    // Runs the turn that is going to its end.
    void Settle() { FramesUntil([this] { return !controller->Turning(); }); }
    std::string Indicator() const { return controller->indicatorText->GetText(); }
    // One flag for each button in ring order, so the position of the single true is the active
    // index.
    std::vector<bool> Pressable() const {
        std::vector<bool> result;
        for (const auto& button : controller->Buttons()) result.push_back(button->radialButton->Interactable());
        return result;
    }
    // A positive distance moves the pointer to the left and turns to the next button; a negative
    // one moves it to the right and turns back. For example, 81 goes from x 400 to x 319. Down,
    // move and up each get a frame of their own.
    void Swipe(float dx) {
        engine::Input::PointerDown({400.0f, 600.0f});
        Frames(1);
        engine::Input::PointerMove({400.0f - dx, 600.0f});
        Frames(1);
        engine::Input::PointerUp({400.0f - dx, 600.0f});
        Frames(1);
    }

    RadialLayoutController* controller = nullptr;
    engine::RadialLayout* layout = nullptr;
    std::vector<int> pressed;
};

TEST_F(RadialLayoutControllerTest, FiveButtonsOnAHalfCircleTurnAQuarterOfItAButtonAndOnlyTheFrontOneTakesPresses) {
    Setup(5);
    EXPECT_FLOAT_EQ(controller->TurnAngle(), 45.0f);
    EXPECT_EQ(Indicator(), "1 / 5");
    ASSERT_EQ(controller->Buttons().size(), 5u);
    EXPECT_EQ(controller->Buttons()[2]->GetNode().Name(), "B2");
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, false, false, false, false}));

    // No button has index -1, so an event that never came would be noticed.
    int announced = -1;
    auto subscription = controller->ActiveButtonChanged.Subscribe([&](int index) { announced = index; });
    controller->nextButton->Press();
    // Far fewer frames than a turn needs, so the checks below see it under way.
    Frames(3);
    EXPECT_TRUE(controller->Turning());
    EXPECT_FALSE(controller->nextButton->Interactable()) << "no navigation during a turn";
    Settle();
    EXPECT_FLOAT_EQ(layout->StartAngle(), 45.0f);
    EXPECT_TRUE(controller->nextButton->Interactable());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Indicator(), "2 / 5");
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, false, false, false}));
    controller->Buttons()[1]->radialButton->Press();
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(RadialLayoutControllerTest, ATurnEndsExactlyOnItsTargetWhenTheStepDoesNotDivideIt) {
    layout->SetMinAngle(110.0f);  // 36.7° a button: the half-degree steps overshoot no target
    Setup(4);
    // 110 / 3 is 36.67, and the controller keeps one decimal, 36.7. Half-degree steps reach 36.5
    // after 73 steps, so the last one must be cut to 0.2 to land on the target.
    EXPECT_FLOAT_EQ(controller->TurnAngle(), 36.7f);
    controller->Next();
    Settle();
    EXPECT_FLOAT_EQ(layout->StartAngle(), 36.7f);
    controller->Previous();
    Settle();
    EXPECT_FLOAT_EQ(layout->StartAngle(), 0.0f);
}

TEST_F(RadialLayoutControllerTest, AtTheEndsItWrapsAroundOnlyWithInfiniteScroll) {
    Setup(5);
    controller->Previous();
    Settle();
    EXPECT_EQ(Indicator(), "5 / 5");
    // Going back from the first button leads to the fifth, at 4 x 45 = 180 degrees. Next then
    // returns to 0 and does not run on to 225.
    EXPECT_FLOAT_EQ(layout->StartAngle(), 180.0f);
    controller->Next();
    Settle();
    EXPECT_EQ(Indicator(), "1 / 5");
    EXPECT_FLOAT_EQ(layout->StartAngle(), 0.0f);

    // Sets the ring up again with wrapping off, which also puts it back on the first button.
    // Previous therefore has nowhere to go, and after four turns Next has nowhere to go either.
    Setup(5, false, false);
    controller->Previous();
    EXPECT_FALSE(controller->Turning());
    for (int i = 0; i < 4; ++i) {
        controller->Next();
        Settle();
    }
    controller->Next();
    EXPECT_FALSE(controller->Turning());
    EXPECT_EQ(Indicator(), "5 / 5");
}

TEST_F(RadialLayoutControllerTest, ASwipeOfMoreThanEightyUnitsTurnsAndOneDuringATurnIsRefused) {
    Setup(5);
    Swipe(80.0f);
    Swipe(-80.0f);
    EXPECT_FALSE(controller->Turning()) << "exactly 80 units is no swipe";
    Swipe(81.0f);
    EXPECT_TRUE(controller->Turning());
    // The swipe before this one took only a few frames, so its turn is still going. Were this one
    // accepted or queued, the index below would be 2 and not 1.
    Swipe(120.0f);  // mid-turn
    Settle();
    EXPECT_EQ(controller->ActiveButtonIndex(), 1);
    EXPECT_FLOAT_EQ(layout->StartAngle(), 45.0f);
    Swipe(-81.0f);
    Settle();
    EXPECT_EQ(controller->ActiveButtonIndex(), 0);
}

// The turn's routine stops with the carousel: were it left mid-turn, every later turn would be refused.
TEST_F(RadialLayoutControllerTest, HiddenMidTurnItLandsOnTheTargetAndTurnsAgainWhenShown) {
    Setup(5);
    controller->Next();
    Frames(5);
    controller->GetNode().SetActive(false);
    // No frame runs between hiding and this check, so the jump to the target must happen while the
    // node is being switched off.
    EXPECT_FLOAT_EQ(layout->StartAngle(), 45.0f);
    EXPECT_EQ(Indicator(), "2 / 5");
    controller->GetNode().SetActive(true);
    Frames(1);
    EXPECT_TRUE(controller->nextButton->Interactable());
    controller->Next();
    Settle();
    EXPECT_FLOAT_EQ(layout->StartAngle(), 90.0f);
    EXPECT_EQ(Indicator(), "3 / 5");
}

TEST_F(RadialLayoutControllerTest, ASetupDuringATurnStartsTheRingOver) {
    Setup(5);
    controller->Next();
    Frames(5);
    Setup(3, true);
    // Leaves plenty of frames in which a turn that survived the setup would move the ring away
    // from 0.
    Frames(200);
    EXPECT_FLOAT_EQ(layout->StartAngle(), 0.0f);
    EXPECT_EQ(Indicator(), "1 / 3");
    controller->Next();
    Settle();
    EXPECT_FLOAT_EQ(layout->StartAngle(), 90.0f);
}

TEST_F(RadialLayoutControllerTest, SetupWithTooFewOrUnequalListsChangesNothing) {
    Setup(3);
    // Moves to the second button first, so that a refused setup that still reset the index would
    // be caught.
    controller->Next();
    Settle();
    // One entry is below the minimum. The call after it has two texts and two actions but a single
    // icon, so the lengths differ.
    controller->Setup({"one"}, {"Icon"}, {[] {}}, true, true, true, false, true);
    controller->Setup({"a", "b"}, {"Icon"}, {[] {}, [] {}}, true, true, true, false, true);
    EXPECT_EQ(controller->Buttons().size(), 3u);
    EXPECT_EQ(controller->ActiveButtonIndex(), 1);
    EXPECT_EQ(Indicator(), "2 / 3");
}

TEST_F(RadialLayoutControllerTest, RecyclingKeepsAsManyButtonsAsTextsAndDropsEarlierSubscribers) {
    Setup(5);
    int heard = 0;
    // Subscribed before the next setup, which must drop it: the turn at the end of the test may
    // not reach this listener.
    auto subscription = controller->ActiveButtonChanged.Subscribe([&](int) { ++heard; });
    Setup(3, true);
    Frames(1);  // the surplus goes at the end of the frame
    EXPECT_EQ(controller->Buttons().size(), 3u);
    EXPECT_EQ(controller->buttonsHolder->ChildCount(), 3u);
    // Growing from three to four reuses the three buttons and adds one, so both directions of
    // recycling are covered.
    Setup(4, true);
    Frames(1);
    EXPECT_EQ(controller->buttonsHolder->ChildCount(), 4u);
    controller->Next();
    Settle();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, false, false})) << "the buttons kept still follow";
}

}  // namespace
}  // namespace vellora
