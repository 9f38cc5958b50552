/*
 * Adds each frame's length to two running clocks, applying the current time scale to game time
 * only.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
    delta_ = unscaledDelta_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    gameTime_ = realTime_ = 0.0;
}

void Time::Advance(float unscaledDelta) {
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    realTime_ += unscaledDelta;
    gameTime_ += delta_;
}

}  // namespace engine
