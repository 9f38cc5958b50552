#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "vellora/HeadlessDriver.h"

namespace {

// Shows, every frame, the device clock and the frame count.
class ClockLabel : public engine::Component {
protected:
    void Update() override {
        GetNode().GetComponent<engine::Text>()->SetText(
            std::to_string(engine::Clock::Current().UtcTicks()) + " " + std::to_string(engine::Time::FrameCount()));
    }
};

class HeadlessDriverTest : public testsupport::EngineTest {
protected:
    HeadlessDriverTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        auto& label = TestScene().CreateRoot("Label");
        label.AddComponent<engine::Text>();
        label.AddComponent<ClockLabel>();
    }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return vellora::HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }

    std::string Expected(std::int64_t ticks, std::int64_t frames) {
        return std::to_string(ticks) + " " + std::to_string(frames);
    }

    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessDriverTest, ClockMovesOnlyTheDeviceClockAndWaitRunsFramesOfASixtiethOfASecond) {
    std::int64_t start = clock->UtcTicks();
    std::int64_t hours = 4 * 3600 * engine::Clock::TicksPerSecond;
    EXPECT_EQ(Run("frames 1\n"
                  "clock +14400\n"
                  "frames 1\n"
                  "expect-text Label " + Expected(start + hours, 2) + "\n"
                  "wait 1\n"
                  "expect-text Label " + Expected(start + hours, 62) + "\n"
                  "clock +0.5\n"
                  "wait 0\n"
                  "expect-text Label " + Expected(start + hours, 62) + "\n"
                  "frames 1\n"
                  "expect-text Label " + Expected(start + hours + engine::Clock::TicksPerSecond / 2, 63) + "\n"),
              0)
        << err.str();
}

}  // namespace
