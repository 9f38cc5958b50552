#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "engine/Clock.h"

namespace testsupport {

// A test without an engine: the scope's manual clock and an empty dispatcher queue, both undone after it.
class ManualClockTest : public ::testing::Test {
protected:
    // Advances the clock, then runs one frame of the dispatcher.
    void Seconds(double seconds);

    ServicesScope scope;
    const std::shared_ptr<engine::ManualClock>& clock = scope.clock;
};

}  // namespace testsupport
