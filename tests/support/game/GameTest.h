#pragma once
#include <gtest/gtest.h>

#include "GameScope.h"
#include "TestEngine.h"

namespace testsupport {

// A test of the game as the program runs it: the run's services over temporary folders (GameScope), with its
// engine; frames advance by a fixed 1/60 s.
class GameTest : public ::testing::Test {
protected:
    void Frames(int count, float delta = 1.0f / 60.0f) { RunFrames(*engine, count, delta); }
    void Seconds(double seconds) { RunSeconds(*engine, seconds); }

    GameScope scope;
    const std::shared_ptr<engine::ManualClock>& clock = scope.clock;
    engine::Engine* const engine = &scope.Engine();
};

}  // namespace testsupport
