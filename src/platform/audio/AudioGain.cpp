/*
 * Turns a volume and a decibel level into a linear gain.
 */
#include "platform/audio/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace platform {

float AudioGain::Of(float volume, std::optional<float> decibels, bool muted) {
    const float level = decibels.value_or(0.0f);
    // The negated comparison makes a NaN level silent too.
    if (muted || !(level > SilenceDecibels) || !std::isfinite(volume)) return 0.0f;
    // Volume 1 at -20 dB gives 0.1.
    return std::clamp(volume * std::pow(10.0f, level / 20.0f), 0.0f, 1.0f);
}

}  // namespace platform
