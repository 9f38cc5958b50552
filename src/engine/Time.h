#pragma once
#include <cstdint>

namespace engine {

// Frame time, as the engine advanced it last. Game time is scaled by the time scale; real time is not.
class Time {
public:
    static float DeltaTime() { return delta_; }
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static std::int64_t FrameCount() { return frameCount_; }
    static double GameTime() { return gameTime_; }
    static double RealTime() { return realTime_; }

private:
    friend class Engine;
    static void Reset();
    static void Advance(float unscaledDelta);

    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline std::int64_t frameCount_ = 0;
    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
};

}  // namespace engine
