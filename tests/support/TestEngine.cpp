/*
 * Drives an engine frame by frame for tests, by count, by game time or until a condition holds,
 * and looks up nodes and scenes in it.
 */
#include "TestEngine.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace testsupport {

void RunFrames(engine::Engine& engine, int count, float delta) {
    for (int i = 0; i < count; ++i) engine.Step(delta);
}

void RunSeconds(engine::Engine& engine, double seconds) {
    // The margin absorbs rounding: sixty steps of 1/60 may sum to just under one second, which
    // would otherwise cost a 61st frame.
    double until = engine::Time::GameTime() + seconds - 1e-9;
    // Ends the loop after about ten million steps if game time does not advance.
    int guard = 0;
    while (engine::Time::GameTime() < until && ++guard < 10'000'000) engine.Step(1.0f / 60.0f);
}

bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done) {
    // Measured in real time, because other threads do not follow the manual clock.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition met by the last step still counts; `done` must bear repeated
    // calls.
    return done();
}

engine::Node& NodeAt(engine::Engine& engine, const std::string& path) {
    engine::Node* node = engine.Scenes().Find(path);
    if (!node) throw std::runtime_error("no node at " + path);
    return *node;
}

engine::Scene& LoadTestScene(engine::Engine& engine) {
    if (!engine.Scenes().IsRegistered("Test")) engine.Scenes().Register("Test", [](engine::Scene&) {});
    // A repeated call returns the active scene with whatever was already built in it.
    if (auto* active = engine.Scenes().ActiveScene(); active && active->Name() == "Test") return *active;
    return engine.Scenes().LoadScene("Test");
}

EngineTest::EngineTest() : engine(std::make_unique<engine::Engine>()) { engine::Input::Install(*engine); }

// The engine goes before the scope undoes the services its components used.
EngineTest::~EngineTest() { engine.reset(); }

}  // namespace testsupport
