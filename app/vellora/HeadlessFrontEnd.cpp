#include "HeadlessFrontEnd.h"

#include <fstream>
#include <iostream>

#include "FrameLoop.h"
#include "HeadlessDriver.h"
#include "engine/Clock.h"

namespace vellora {

HeadlessFrontEnd::HeadlessFrontEnd(engine::Engine& engine) : engine_(engine) {
    auto renderer = engine::Renderer::CreateOffscreen(Width, Height);
    renderer_ = renderer.get();
    engine_.SetRenderStage(std::move(renderer));
}

int HeadlessFrontEnd::Run(const std::string& scene, const StopSignals& signals) {
    engine_.Scenes().LoadScene(scene);
    FrameLoop::Run(engine_, [&] { return !signals.Raised(); });
    return 0;
}

int HeadlessFrontEnd::RunScript(const std::string& scene, const std::string& file) {
    std::ifstream opened;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "vellora: cannot read the script " << file << std::endl;
            return 2;
        }
    }
    std::istream& script = file == "-" ? std::cin : opened;

    engine::SystemClock now;
    std::int64_t ticks = now.UtcTicks();
    auto clock = std::make_shared<engine::ManualClock>(ticks, now.LocalOffsetSeconds(ticks));
    engine::Clock::Install(clock);
    engine_.Scenes().LoadScene(scene);
    int status = HeadlessDriver(engine_, *renderer_, *clock, std::cout, std::cerr).Run(script);
    engine::Clock::Install(nullptr);
    return status;
}

}  // namespace vellora
