#include "WindowFrontEnd.h"

#include <iostream>
#include <stdexcept>

#include "FrameLoop.h"

namespace vellora {

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(engine::Engine& engine) {
    std::unique_ptr<engine::Renderer> renderer;
    try {
        renderer = engine::Renderer::CreateWindow(Title, Width, Height);
    } catch (const std::runtime_error& error) {
        std::cerr << "vellora: " << error.what() << std::endl;
        return nullptr;
    }
    renderer->SetWindowIcon(IconSprite);
    engine::Renderer& shown = *renderer;
    engine.SetRenderStage(std::move(renderer));
    return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(engine, shown));
}

int WindowFrontEnd::Run(const std::string& scene, const StopSignals& signals) {
    engine_.Scenes().LoadScene(scene);
    FrameLoop::Run(engine_, [&] { return !signals.Raised() && !renderer_.PollQuit(); });
    return 0;
}

}  // namespace vellora
