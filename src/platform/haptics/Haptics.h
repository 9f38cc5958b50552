#pragma once
#include <memory>

#include "engine/ServiceSlot.h"

namespace platform {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The device's vibration motor and haptics engine. Main thread only.
class Haptics : public engine::ServiceSlot<Haptics> {
public:
    virtual ~Haptics() = default;

    // The plain device vibration.
    virtual void Vibrate() = 0;
    // One haptic. Where the device has no haptics nothing is felt: it never falls back to the plain vibration
    // and never rumbles a game controller.
    virtual void PlayHaptic(HapticType type) = 0;
    virtual bool IsSupported() const = 0;

    // The device's haptics until another is installed: a LocalHaptics.
    static std::shared_ptr<Haptics> MakeDefault();
};

}  // namespace platform
