/*
 * Exercises coroutine routines, events, asynchronous scene loading and the manual clock through
 * the engine fixture. A test starts a routine on a component, moves time on with Frames or
 * Seconds, and then looks at a log, a counter or a flag that the routine writes through a
 * reference. Nothing waits for real time to pass, and the frame counts used with the waits fit
 * about 60 frames to a second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

// Adds nothing of its own, as a routine only needs some component to be started on and to share
// the life of.
class Host : public engine::Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    Host& MakeHost() { return TestScene().CreateRoot("Host").AddComponent<Host>(); }
};

// Logs after each kind of wait, so the length of the log tells how far it has come. The log is
// held by reference and must outlive the routine.
engine::Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await engine::NextFrame{};
    log.push_back("next frame");
    co_await engine::WaitForSeconds{1.0f};
    log.push_back("one second");
    co_await engine::EndOfFrame{};
    log.push_back("end of frame");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenFollowsFramesAndTime) {
    auto& host = MakeHost();
    std::vector<std::string> log;
    host.StartRoutine(Steps(log));
    // The first entry is there before any frame has run: StartRoutine itself runs the body up to
    // its first co_await.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    // The one-second wait began in the frame just run, so 59 more frames do not complete it. The
    // next two do, and the end-of-frame step follows within them.
    Frames(59);
    EXPECT_EQ(log.size(), 2u);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "next frame", "one second", "end of frame"}));
}

engine::Routine Counter(int& ticks) {
    // Has no end of its own, so it ticks every half second until something outside stops it.
    for (;;) {
        co_await engine::WaitForSeconds{0.5f};
        ++ticks;
    }
}

TEST_F(RoutineTest, StoppedByDeactivationByDestroyAndByHandle) {
    auto& host = MakeHost();
    int ticks = 0;
    host.StartRoutine(Counter(ticks));
    // Ticks fall at 0.5 and 1.0 seconds, and the extra 0.05 keeps the check clear of the exact
    // moment.
    Seconds(1.05);
    EXPECT_EQ(ticks, 2);
    host.GetNode().SetActive(false);
    host.GetNode().SetActive(true);
    Seconds(2);
    EXPECT_EQ(ticks, 2) << "a deactivated host's routines do not come back";

    auto handle = host.StartRoutine(Counter(ticks));
    Seconds(0.55);
    host.StopRoutine(handle);
    Seconds(2);
    EXPECT_EQ(ticks, 3);

    host.StartRoutine(Counter(ticks));
    // Destroyed before the first half second is over, so this routine adds no tick and the count
    // stays at 3.
    engine->Destroy(host.GetNode());
    Seconds(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
    auto& host = MakeHost();
    bool game = false, real = false;
    // The flag is passed as a parameter and not captured. Parameters are kept in the coroutine's
    // own frame, while captures live in the lambda object, a temporary that is gone before the
    // wait ends.
    host.StartRoutine([](bool& done) -> engine::Routine {
        co_await engine::WaitForSeconds{0.5f};
        done = true;
    }(game));
    host.StartRoutine([](bool& done) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{0.5f};
        done = true;
    }(real));
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    engine::Time::SetTimeScale(1.0f);
    // Thirty-one frames are just over half a second, and they suffice only if the 60 frames at
    // scale zero neither counted towards the wait nor cancelled it.
    Frames(31);
    EXPECT_TRUE(game);
}

engine::Routine Child(std::vector<int>& order) {
    order.push_back(1);
    co_await engine::NextFrame{};
    order.push_back(2);
}

engine::Routine Parent(std::vector<int>& order, bool& flag) {
    // Waits until the child has run to its end, so 3 can only follow 2.
    co_await Child(order);
    order.push_back(3);
    // The predicate reads the flag through a reference, so it sees the change the test makes
    // between frames.
    co_await engine::WaitUntil{[&] { return flag; }};
    order.push_back(4);
}

TEST_F(RoutineTest, AwaitsANestedRoutineAndAPredicate) {
    auto& host = MakeHost();
    std::vector<int> order;
    bool flag = false;
    host.StartRoutine(Parent(order, flag));
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    flag = true;
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, SubscriptionEndsWithItsOwner) {
    engine::Event<int> event;
    int seen = 0;
    {
        auto subscription = event.Subscribe([&](int v) { seen += v; });
        event.Invoke(2);
    }
    event.Invoke(5);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(RoutineTest, ListenerRemovedDuringRaiseIsSkippedAndOneAddedWaits) {
    engine::Event<> event;
    std::vector<std::string> log;
    engine::Event<>::ListenerId second = 0;
    event.AddListener([&] {
        log.push_back("first");
        // The id is captured by reference because it is assigned only after this listener has been
        // added. Captured by value it would still be 0 here.
        event.RemoveListener(second);
        event.AddListener([&] { log.push_back("late"); });
    });
    second = event.AddListener([&] { log.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(RoutineTest, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    bool built = false;
    engine->Scenes().Register("Menu", [&](engine::Scene&) { built = true; });
    auto operation = engine->Scenes().LoadSceneAsync("Menu");
    // Set before any frame runs, so that the load cannot activate the scene first.
    operation->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_FALSE(built);
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(engine->Scenes().ActiveScene()->Name(), "Menu");
}

TEST_F(RoutineTest, ManualClockJumpsWithoutRealTime) {
    auto before = engine::Clock::Current().LocalTicks();
    clock->AdvanceSeconds(4 * 3600);
    // The LL suffix makes the product 64 bits wide. Four hours are 14400 seconds, multiplied by
    // the ticks in each.
    EXPECT_EQ(engine::Clock::Current().LocalTicks() - before, 4LL * 3600 * engine::Clock::TicksPerSecond);
    clock->SetOffsetSeconds(3600);
    EXPECT_EQ(engine::Clock::Current().LocalTicks() - engine::Clock::Current().UtcTicks(),
              3600LL * engine::Clock::TicksPerSecond);
}

}  // namespace
