#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace testsupport {

// A fresh engine on a manual clock for each test; frames advance by a fixed 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Frames(int count, float delta = 1.0f / 60.0f);
    // Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds);
    // A scene named "Test" to build in, loaded at once.
    engine::Scene& TestScene();

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
