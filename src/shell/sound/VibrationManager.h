#pragma once
#include <optional>

#include "engine/Object.h"
#include "platform/haptics/Haptics.h"

namespace vellora {

// The haptic calls of the game's controls and animations. Each call first checks the vibration switch (the
// switch as it is at the time of the call), then waits its delay on the delayed-call service and plays its
// haptic. The haptics never fall back to the plain vibration and never rumble a controller.
class VibrationManager : public engine::Object {
public:
    // Whether the device has haptics, taken when the asset is created; nothing reads it.
    bool isHapticsSupported;

    VibrationManager();

    void SimpleVibration(float delay);
    void SectionVibration(float delay);
    void SuccessVibration(float delay);
    void WarningVibration(float delay);
    void FailureVibration(float delay);
    void LightImpactVibration(float delay);
    void MediumImpactVibration(float delay);
    void HeavyImpactVibration(float delay);
    void RigidVibration(float delay);
    void SoftVibration(float delay);

private:
    // Nothing: the plain device vibration.
    static void Vibrate(float delay, std::optional<platform::HapticType> haptic);
};

}  // namespace vellora
