#pragma once
#include <string>

#include "StopSignals.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace vellora {

// The game without a window: drawn into an off-screen surface of the phone's size, either in real time until
// a stop signal or driven by a script.
class HeadlessFrontEnd {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Throws std::runtime_error when the off-screen surface cannot be made.
    explicit HeadlessFrontEnd(engine::Engine& engine);

    // Starts `scene` and runs at 60 frames per second until `signals` is raised; returns the exit status.
    int Run(const std::string& scene, const StopSignals& signals);
    // Starts `scene` on a manual device clock set to the current time and runs the script in `file` ("-":
    // standard input) through the headless driver; returns the exit status.
    int RunScript(const std::string& scene, const std::string& file);

private:
    engine::Engine& engine_;
    engine::Renderer* renderer_;
};

}  // namespace vellora
