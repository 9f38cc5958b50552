/*
 * Steps the engine once a period, paced by the steady clock so that changes to the system time do
 * not disturb it.
 */
#include "FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vellora {

void FrameLoop::Run(engine::Engine& engine, const std::function<bool()>& keepGoing) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FramesPerSecond));
    // Starting one period back gives the first frame a delta of about 1/60 s instead of nearly 0.
    auto last = Clock::now() - period;
    auto next = Clock::now();
    while (keepGoing()) {
        auto now = Clock::now();
        float delta = std::min(std::chrono::duration<float>(now - last).count(), MaxDelta);
        last = now;
        engine.Step(delta);
        next += period;
        // After a stall, start the rhythm afresh rather than racing to catch up.
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}

}  // namespace vellora
