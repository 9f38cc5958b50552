#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ServicesScope.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace testsupport {

// Runs `count` frames of `delta` seconds.
void RunFrames(engine::Engine& engine, int count, float delta = 1.0f / 60.0f);
// Runs frames of 1/60 s until `seconds` of game time have passed.
void RunSeconds(engine::Engine& engine, double seconds);
// Runs frames until `done` holds, sleeping a little between them so that work on other threads (real network
// requests) has real time to answer; gives up after ten seconds. Returns whether `done` holds.
bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done);
// The node at `path` in the loaded scenes; throws std::runtime_error naming the path when there is none.
engine::Node& NodeAt(engine::Engine& engine, const std::string& path);
// A scene named "Test" to build in, loaded at once.
engine::Scene& LoadTestScene(engine::Engine& engine);

// A fresh engine, with input, on the scope's manual clock for each test; frames advance by a fixed 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Frames(int count, float delta = 1.0f / 60.0f) { RunFrames(*engine, count, delta); }
    void Seconds(double seconds) { RunSeconds(*engine, seconds); }
    bool FramesUntil(const std::function<bool()>& done) { return RunFramesUntil(*engine, done); }
    engine::Node& At(const std::string& path) { return NodeAt(*engine, path); }
    engine::Scene& TestScene() { return LoadTestScene(*engine); }

    ServicesScope scope;
    const std::shared_ptr<engine::ManualClock>& clock = scope.clock;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
