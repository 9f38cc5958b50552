/*
 * Joins a desktop window to the engine: Open creates the renderer, hands it over as the render
 * stage and then tries for sound. Run loads a scene and loops until a stop, while RunScript lends
 * the same engine and renderer to the headless script runner.
 */
#include "WindowFrontEnd.h"

#include <iostream>
#include <stdexcept>

#include "FrameLoop.h"
#include "HeadlessFrontEnd.h"
#include "platform/audio/AudioManager.h"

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
    // Taken before the move; it stays valid because moving a unique_ptr leaves the renderer itself
    // in place.
    engine::Renderer& shown = *renderer;
    engine.SetRenderStage(std::move(renderer));
    std::unique_ptr<WindowFrontEnd> window(new WindowFrontEnd(engine, shown));
    window->audio_ = platform::MixerAudioOutput::Open(VELLORA_SOUNDS_INDEX);
    if (window->audio_) platform::AudioManager::Current().SetOutput(window->audio_);
    return window;
}

WindowFrontEnd::~WindowFrontEnd() {
    // Clears the output only if Open installed one.
    if (audio_) platform::AudioManager::Current().SetOutput(nullptr);
}

int WindowFrontEnd::Run(const std::string& scene, const StopSignals& signals) {
    engine_.Scenes().LoadScene(scene);
    FrameLoop::Run(engine_, [&] { return !signals.Raised() && !renderer_.PollQuit(); });
    return 0;
}

int WindowFrontEnd::RunScript(const std::string& scene, const std::string& file, engine::ManualClock& clock) {
    return HeadlessFrontEnd::RunScriptOn(engine_, renderer_, scene, file, clock);
}

}  // namespace vellora
