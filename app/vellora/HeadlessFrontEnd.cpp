/*
 * Gives the engine an off-screen renderer, then starts a scene and runs it in real time or from a
 * script. RunScript passes its own renderer to RunScriptOn, which also serves other render stages.
 */
#include "HeadlessFrontEnd.h"

#include <fstream>
#include <iostream>

#include "FrameLoop.h"
#include "HeadlessDriver.h"

namespace vellora {

HeadlessFrontEnd::HeadlessFrontEnd(engine::Engine& engine) : engine_(engine) {
    auto renderer = engine::Renderer::CreateOffscreen(Width, Height);
    // The plain pointer is taken before ownership moves to the engine, so it is valid only while
    // the engine keeps this stage.
    renderer_ = renderer.get();
    engine_.SetRenderStage(std::move(renderer));
}

int HeadlessFrontEnd::Run(const std::string& scene, const StopSignals& signals) {
    engine_.Scenes().LoadScene(scene);
    // The signal is looked at between frames, so a frame under way is finished.
    FrameLoop::Run(engine_, [&] { return !signals.Raised(); });
    return 0;
}

std::shared_ptr<engine::ManualClock> HeadlessFrontEnd::ScriptClock() {
    engine::SystemClock now;
    std::int64_t ticks = now.UtcTicks();
    return std::make_shared<engine::ManualClock>(ticks, now.LocalOffsetSeconds(ticks));
}

int HeadlessFrontEnd::RunScript(const std::string& scene, const std::string& file, engine::ManualClock& clock) {
    return RunScriptOn(engine_, *renderer_, scene, file, clock);
}

int HeadlessFrontEnd::RunScriptOn(engine::Engine& engine, engine::Renderer& renderer, const std::string& scene,
                                  const std::string& file, engine::ManualClock& clock) {
    std::ifstream opened;
    // The file is opened before the scene loads, so an unreadable script returns 2 without
    // starting the game.
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "vellora: cannot read the script " << file << std::endl;
            return 2;
        }
    }
    std::istream& script = file == "-" ? std::cin : opened;

    engine.Scenes().LoadScene(scene);
    return HeadlessDriver(engine, renderer, clock, std::cout, std::cerr).Run(script);
}

}  // namespace vellora
