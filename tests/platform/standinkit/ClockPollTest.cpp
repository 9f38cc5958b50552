/*
 * Drives a ClockPoll with the manual clock and counts its runs: none before a full interval, and
 * none after Stop or destruction.
 */
#include <gtest/gtest.h>

#include "engine/Dispatcher.h"
#include "platform/standinkit/ClockPoll.h"
#include "support/ManualClockTest.h"

namespace platform {
namespace {

using ClockPollTest = testsupport::ManualClockTest;

TEST_F(ClockPollTest, RunsOncePerIntervalOfTheClockUntilStopped) {
    ClockPoll poll;
    int runs = 0;
    poll.Start(10, [&] { ++runs; });
    Seconds(9);
    EXPECT_EQ(runs, 0);
    Seconds(1);
    EXPECT_EQ(runs, 1);
    engine::Dispatcher::Drain();
    EXPECT_EQ(runs, 1);
    // Two intervals of 10 s fit into 25 s, yet only one run follows: missed ones are not made up.
    Seconds(25);
    EXPECT_EQ(runs, 2);
    poll.Stop();
    Seconds(30);
    EXPECT_EQ(runs, 2);
}

TEST_F(ClockPollTest, RearmBringsBackAPollTheDispatcherDropped) {
    ClockPoll poll;
    int runs = 0;
    poll.Start(1, [&] { ++runs; });
    engine::Dispatcher::Clear();  // what a new engine does
    Seconds(2);
    EXPECT_EQ(runs, 0);
    poll.Rearm();
    // A second Rearm must not add a second poll, or `runs` would be 2 below.
    poll.Rearm();
    Seconds(0);
    EXPECT_EQ(runs, 1);
    Seconds(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(ClockPollTest, ADestroyedPollNeverRuns) {
    int runs = 0;
    {
        ClockPoll poll;
        poll.Start(1, [&] { ++runs; });
    }
    Seconds(5);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace platform
