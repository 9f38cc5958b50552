#pragma once
#include <memory>
#include <string>

#include "StopSignals.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "platform/audio/MixerAudioOutput.h"

namespace vellora {

// The game in a phone-shaped window, with the mouse as the player's finger: the canvas fills the desktop's
// height, drawn sharp at the window's pixels, and keeps its shape when the window is resized. The game's sound
// plays on the sound card while the window is open (without one it is only recorded).
class WindowFrontEnd {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;
    static constexpr const char* Title = "Vellora";
    static constexpr const char* IconSprite = "AppIcon";

    // Opens the window, with the game's title and icon, and makes it the engine's render stage; null, with the
    // reason on stderr, when no window can be opened (no display). Then opens the audio device for the game's
    // sounds.
    static std::unique_ptr<WindowFrontEnd> Open(engine::Engine& engine);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Starts `scene` and runs at 60 frames per second until the window is closed or `signals` is raised;
    // returns the exit status.
    int Run(const std::string& scene, const StopSignals& signals);
    // Starts `scene` and runs the script in `file` ("-": standard input) in the window, as a headless script runs.
    int RunScript(const std::string& scene, const std::string& file, engine::ManualClock& clock);

private:
    WindowFrontEnd(engine::Engine& engine, engine::Renderer& renderer) : engine_(engine), renderer_(renderer) {}

    engine::Engine& engine_;
    engine::Renderer& renderer_;
    std::shared_ptr<platform::MixerAudioOutput> audio_;
};

}  // namespace vellora
