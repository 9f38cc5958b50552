#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"

namespace testsupport {

// A manual clock installed and an empty dispatcher queue for each test; both are undone after it.
class ManualClockTest : public ::testing::Test {
protected:
    ManualClockTest();
    ~ManualClockTest() override;

    // Advances the clock, then runs one frame of the dispatcher.
    void Seconds(double seconds);

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

}  // namespace testsupport
