#pragma once
#include <memory>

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
class Haptics {
public:
    virtual ~Haptics() = default;

    // The plain device vibration.
    virtual void Vibrate() = 0;
    // One haptic. Where the device has no haptics nothing is felt: it never falls back to the plain vibration
    // and never rumbles a game controller.
    virtual void PlayHaptic(HapticType type) = 0;
    virtual bool IsSupported() const = 0;

    // The device's haptics: until one is installed (and after installing nullptr), a LocalHaptics. The
    // reference is good until the next Install.
    static Haptics& Current();
    static void Install(std::shared_ptr<Haptics> haptics);
};

}  // namespace platform
