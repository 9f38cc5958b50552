#include "TestEngine.h"

#include "engine/Time.h"

namespace testsupport {

EngineTest::EngineTest() {
    engine::Clock::Install(clock);
    engine = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    engine.reset();
    engine::Clock::Install(nullptr);
}

void EngineTest::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) engine->Step(delta);
}

void EngineTest::Seconds(double seconds) {
    double until = engine::Time::GameTime() + seconds - 1e-9;
    int guard = 0;
    while (engine::Time::GameTime() < until && ++guard < 10'000'000) engine->Step(1.0f / 60.0f);
}

engine::Scene& EngineTest::TestScene() {
    if (!engine->Scenes().IsRegistered("Test")) engine->Scenes().Register("Test", [](engine::Scene&) {});
    if (auto* active = engine->Scenes().ActiveScene(); active && active->Name() == "Test") return *active;
    return engine->Scenes().LoadScene("Test");
}

}  // namespace testsupport
