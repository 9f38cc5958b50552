/*
 * Checks delayed actions run by the WaitAndExecute singleton and by the DelayStart routine of
 * DeplayCall. An action is handed over with a delay, then frames or seconds of game time are
 * advanced and its effect is counted. Delays on the singleton outlive a scene change, whereas a
 * DelayStart routine belongs to the component that started it.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/singletons/DeplayCall.h"
#include "core/singletons/WaitAndExecute.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

using vellora::WaitAndExecute;

class WaitAndExecuteTest : public testsupport::EngineTest {
protected:
    WaitAndExecute& Delays() { return WaitAndExecute::Instance(); }
};

TEST_F(WaitAndExecuteTest, AZeroDelayRunsInALaterFrameNotInsideTheCall) {
    TestScene();
    int calls = 0;
    Delays().ExecuteAfterDelay(0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1) << "once only";
}

TEST_F(WaitAndExecuteTest, PendingActionsEachRunWhenTheirGameTimeHasPassed) {
    TestScene();
    std::vector<std::string> calls;
    Delays().ExecuteAfterDelay(1.0f, [&] { calls.push_back("one second"); });
    Delays().ExecuteAfterDelay(0.5f, [&] { calls.push_back("half a second"); });
    Delays().ExecuteAfterDelay(0.5f, [&] { calls.push_back("half a second too"); });
    // At 0.45 s nothing is due. The next 0.1 s brings the total to 0.55 s, past both half-second
    // delays, which run in the order they were added.
    Seconds(0.45);
    EXPECT_TRUE(calls.empty());
    Seconds(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"half a second", "half a second too"}));

    // Game time stands still at time scale 0.
    engine::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(calls.size(), 2u);
    engine::Time::SetTimeScale(1.0f);
    // The total is now 1.05 s of game time, since the 120 frames at scale 0 added nothing to it.
    Seconds(0.5);
    EXPECT_EQ(calls.back(), "one second");
}

TEST_F(WaitAndExecuteTest, AnEmptyActionDoesNothingWhenItsTimeComes) {
    TestScene();
    testsupport::LogCapture log;
    Delays().ExecuteAfterDelay(0.1f, nullptr);
    Seconds(0.2);
    EXPECT_TRUE(log.Lines().empty());
}

class Screen : public engine::Component {};

TEST_F(WaitAndExecuteTest, ActionsRunAfterASceneLoadAndAGuardedOneSeesItsCallerIsGone) {
    engine->Scenes().Register("Next", [](engine::Scene&) {});
    auto& screen = TestScene().CreateRoot("Screen").AddComponent<Screen>();
    int unguarded = 0;
    int reachedScreen = 0;
    // The action holds this handle by value. A captured reference to the screen would dangle after
    // the load, while the handle turns false.
    engine::Ref<Screen> caller(screen);
    Delays().ExecuteAfterDelay(1.0f, [&] { ++unguarded; });
    Delays().ExecuteAfterDelay(1.0f, [&reachedScreen, caller] {
        if (caller) ++reachedScreen;
    });

    auto load = engine->Scenes().LoadSceneAsync("Next");
    Seconds(1.1);
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(unguarded, 1);
    EXPECT_EQ(reachedScreen, 0);
}

TEST_F(WaitAndExecuteTest, DelayStartRunsOnWhicheverComponentStartsItAndStopsWithIt) {
    auto& host = TestScene().CreateRoot("Host").AddComponent<vellora::DeplayCall>();
    int calls = 0;
    host.StartRoutine(vellora::DeplayCall::DelayStart(0.5f, [&] { ++calls; }));
    Seconds(0.6);
    EXPECT_EQ(calls, 1);

    auto handle = host.StartRoutine(vellora::DeplayCall::DelayStart(0.5f, [&] { ++calls; }));
    // Stopped before any time passes, so the count stays at the 1 left by the first routine.
    host.StopRoutine(handle);
    Seconds(0.6);
    EXPECT_EQ(calls, 1);
}

}  // namespace
