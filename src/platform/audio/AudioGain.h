#pragma once
#include <optional>

namespace platform {

// How loud a sound comes out: its own volume times the mixer level's gain.
class AudioGain {
public:
    static constexpr float SilenceDecibels = -80.0f;

    // volume × 10^(dB/20), clamped to 0..1; 0 at or below -80 dB and on a muted bus. No level (a route without
    // a mixer parameter) is 0 dB.
    static float Of(float volume, std::optional<float> decibels, bool muted);
};

}  // namespace platform
