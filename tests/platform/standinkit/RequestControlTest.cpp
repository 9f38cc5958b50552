/*
 * Submits numbered calls to a RequestControl and checks when, in which order and whether they are
 * answered. Submit only queues; the service function runs later and returns a second function that
 * delivers the answer, while failures go to the error callback. Time passes through Drain, one
 * frame a call, and through the manual clock. `log` shows the order of the outcomes and `served`
 * how often the service was really reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "platform/standinkit/RequestControl.h"
#include "platform/standinkit/ServiceErrors.h"
#include "support/LogCapture.h"
#include "support/ManualClockTest.h"

namespace platform {
namespace {

// A service with one operation "Ask" that answers its number; answers and failures land in `log`.
class RequestControlTest : public testsupport::ManualClockTest {
protected:
    void Ask(int number, const std::string& operation = "Ask") {
        control->Submit(
            operation, {std::to_string(number)},
            [this, number] {
                // Counts when the service does its work, before the answer is delivered, so
                // scripted failures and dropped calls can be told from served ones.
                ++served;
                return std::function<void()>([this, number] { log.push_back("ok " + std::to_string(number)); });
            },
            [this, number](const RequestFailure& failure) {
                log.push_back("fail " + std::to_string(number) + " " + std::to_string(failure.status) + " " +
                              failure.message);
            });
    }
    void Drain(int times = 1) {
        for (int i = 0; i < times; ++i) engine::Dispatcher::Drain();
    }

    // Held by pointer so that a test can destroy it while the dispatcher lives on.
    std::unique_ptr<RequestControl> control = std::make_unique<RequestControl>();
    std::vector<std::string> log;
    int served = 0;
};

TEST_F(RequestControlTest, AnswersAtTheNextDrainNeverInsideTheCallAndRecordsTheCall) {
    clock->AdvanceSeconds(5);
    Ask(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(served, 0);
    Drain();
    EXPECT_EQ(log, std::vector<std::string>{"ok 1"});
    ASSERT_EQ(control->Calls().size(), 1u);
    const auto& call = control->Calls()[0];
    EXPECT_EQ(call.operation, "Ask");
    EXPECT_EQ(call.arguments, std::vector<std::string>{"1"});
    EXPECT_EQ(call.utcTicks, clock->UtcTicks());
}

TEST_F(RequestControlTest, LatencyInFramesAndInClockSeconds) {
    control->SetLatency({.frames = 3});
    // "Slow" follows its own latency instead of the general one, and both of its parts have to
    // pass: one frame and two seconds.
    control->SetLatency("Slow", {.frames = 1, .seconds = 2.0});
    Ask(1);
    Ask(2, "Slow");
    // Two of the three frames: call 1 is due at the next drain.
    Drain(2);
    EXPECT_TRUE(log.empty());
    Drain();
    EXPECT_EQ(log, std::vector<std::string>{"ok 1"});
    Drain(5);
    EXPECT_EQ(log.size(), 1u);  // frames alone do not bring a clock-delayed answer
    clock->AdvanceSeconds(2.0);
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"ok 1", "ok 2"}));
}

TEST_F(RequestControlTest, ScriptedFailuresNeverReachTheService) {
    control->FailNext("Ask", 2, "Server down", 503);
    for (int i = 1; i <= 3; ++i) Ask(i);
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"fail 1 503 Server down", "fail 2 503 Server down", "ok 3"}));
    // Three calls, but the two scripted failures were answered without running the service.
    EXPECT_EQ(served, 1);
}

TEST_F(RequestControlTest, HeldAnswersAreReleasedInAnyOrder) {
    control->Hold("Ask");
    for (int i = 1; i <= 3; ++i) Ask(i);
    // The hold applies to "Ask" only, so this call is answered while the three before it wait.
    Ask(4, "Other");
    Drain(3);
    EXPECT_EQ(log, std::vector<std::string>{"ok 4"});
    auto held = control->Held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_TRUE(control->Release(held[2].id));
    EXPECT_TRUE(control->Release(held[0].id));
    // An id can be released once; afterwards it is no longer held and the call returns false.
    EXPECT_FALSE(control->Release(held[0].id));
    Drain();
    control->Hold("Ask", false);
    // Number 2 is the one still waiting. It is answered before 5, which is submitted later and no
    // longer held.
    control->ReleaseAll();
    Ask(5);
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"ok 4", "ok 3", "ok 1", "ok 2", "ok 5"}));
}

TEST_F(RequestControlTest, DroppedCallsAreRecordedButNeverAnswered) {
    // Without a count one call is dropped: 1 gets neither answer nor error, and 2 is served as
    // usual.
    control->DropNext("Ask");
    Ask(1);
    Ask(2);
    Drain(3);
    EXPECT_EQ(log, std::vector<std::string>{"ok 2"});
    EXPECT_EQ(control->CallsOf("Ask").size(), 2u);
    EXPECT_EQ(served, 1);
}

TEST_F(RequestControlTest, RefusalsAndBreakdownsOfTheServiceReachTheErrorCallback) {
    testsupport::LogCapture logs;
    control->Submit(
        "Refuse", {}, []() -> std::function<void()> { throw ServiceError(404, "Not here"); },
        [this](const RequestFailure& f) { log.push_back(std::to_string(f.status) + " " + f.message); });
    // The 10 belongs to the database error and is not passed on as a status; the callback gets 500
    // with the message.
    control->Submit(
        "Break", {}, []() -> std::function<void()> { throw DatabaseError("disk I/O error", 10); },
        [this](const RequestFailure& f) { log.push_back(std::to_string(f.status) + " " + f.message); });
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"404 Not here", "500 disk I/O error"}));
    // Both failures reached their callbacks, but only one of them was logged as an error.
    EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(RequestControlTest, AnswersPendingWhenTheServiceGoesAreDropped) {
    Ask(1);
    control->Hold("");
    Ask(2);
    // The queued answers must go with the control, so that later drains call nothing.
    control.reset();
    Drain(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform
