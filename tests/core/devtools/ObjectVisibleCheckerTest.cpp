/*
 * Checks that ObjectVisibleChecker logs one line each time its node comes into view or leaves it,
 * whether by moving off the screen or by being switched off. Counting the lines after each step
 * also shows that nothing is logged while the state stays the same.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/devtools/ObjectVisibleChecker.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"

namespace vellora {
namespace {

class ObjectVisibleCheckerTest : public testsupport::EngineTest {
protected:
    ObjectVisibleCheckerTest() { Global::SetDebug(true); }  // as in a run with the developer tools
};

TEST_F(ObjectVisibleCheckerTest, ItLogsComingIntoViewAndLeavingItByMovingOrHiding) {
    engine::Node& canvas = TestScene().CreateRoot("Canvas");
    canvas.Rect().Stretch();
    canvas.AddComponent<engine::Canvas>();
    engine::Node& mark = canvas.AddChild("Mark");
    mark.Rect().sizeDelta = {40.0f, 40.0f};
    // Capturing begins before the component is added, so its first line is not lost.
    testsupport::LogCapture log;
    mark.AddComponent<ObjectVisibleChecker>();
    Frames(2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "OnBecameVisible");

    mark.Rect().anchoredPosition = {0.0f, 5000.0f};  // off the top of the screen
    Frames(2);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text, "OnBecomeInisible");

    // Coming back logs the third line, so hiding the mark is the fourth.
    mark.Rect().anchoredPosition = {};
    Frames(2);
    // No frame runs after this, so the line has to be logged by the switch itself.
    mark.SetActive(false);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[3].text, "OnBecomeInisible");
}

}  // namespace
}  // namespace vellora
