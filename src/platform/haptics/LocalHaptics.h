#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/haptics/Haptics.h"

namespace platform {

// One vibration the game asked for.
struct HapticRecord {
    std::optional<HapticType> type;  // nothing: the plain vibration
    bool felt = true;                // false: a haptic on a device without haptics
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock at the call
};

// A desktop has nothing to vibrate: every request is recorded, in order.
class LocalHaptics final : public Haptics {
public:
    void Vibrate() override;
    void PlayHaptic(HapticType type) override;
    bool IsSupported() const override { return supported_; }

    // Test control: a device with or without haptics (default: with). The plain vibration is felt either way.
    void SetSupported(bool supported) { supported_ = supported; }
    const std::vector<HapticRecord>& Records() const { return records_; }

private:
    void Record(std::optional<HapticType> type, bool felt);

    bool supported_ = true;
    std::vector<HapticRecord> records_;
};

}  // namespace platform
