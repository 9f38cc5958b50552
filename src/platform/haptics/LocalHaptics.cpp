/*
 * Appends each vibration or haptic to records_ with the current frame and UTC ticks.
 */
#include "platform/haptics/LocalHaptics.h"

#include "engine/Clock.h"
#include "engine/Time.h"

namespace platform {

void LocalHaptics::Vibrate() { Record(std::nullopt, true); }

// Recorded even when supported_ is false, but then marked as not felt.
void LocalHaptics::PlayHaptic(HapticType type) { Record(type, supported_); }

void LocalHaptics::Record(std::optional<HapticType> type, bool felt) {
    records_.push_back({type, felt, engine::Time::FrameCount(), engine::Clock::Current().UtcTicks()});
}

}  // namespace platform
