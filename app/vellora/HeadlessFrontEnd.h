#pragma once
#include <memory>
#include <string>

#include "StopSignals.h"
#include "engine/Clock.h"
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
    // The device clock of a scripted run: a manual clock set to the current time, which only the script moves.
    static std::shared_ptr<engine::ManualClock> ScriptClock();
    // Starts `scene` and runs the script in `file` ("-": standard input) through the headless driver, which moves
    // `clock` (the run's device clock); returns the exit status.
    int RunScript(const std::string& scene, const std::string& file, engine::ManualClock& clock);
    // The same on any render stage (the window's too).
    static int RunScriptOn(engine::Engine& engine, engine::Renderer& renderer, const std::string& scene,
                           const std::string& file, engine::ManualClock& clock);

private:
    engine::Engine& engine_;
    engine::Renderer* renderer_;
};

}  // namespace vellora
