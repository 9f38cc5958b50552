#pragma once
#include <functional>

#include "engine/Engine.h"

namespace vellora {

// Runs the engine in real time at a fixed frame rate until told to stop. Each frame advances by the real time
// that passed, capped so that a stall (a suspended process, a dragged window) does not become one huge step.
class FrameLoop {
public:
    static constexpr int FramesPerSecond = 60;
    static constexpr float MaxDelta = 0.25f;

    // Calls `keepGoing` before each frame; stops when it answers false.
    static void Run(engine::Engine& engine, const std::function<bool()>& keepGoing);
};

}  // namespace vellora
