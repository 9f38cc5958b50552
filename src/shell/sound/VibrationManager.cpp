/*
 * Turns named vibration calls into delayed haptics. Each public method only picks a haptic type,
 * or none for the plain vibration, and passes it to Vibrate, which checks the player's switch and
 * hands the work to WaitAndExecute. No call uses the object's own state.
 */
#include "shell/sound/VibrationManager.h"

#include "core/singletons/WaitAndExecute.h"
#include "shell/settings/VibrateSettingsManager.h"

namespace vellora {

using platform::HapticType;

VibrationManager::VibrationManager() : isHapticsSupported(platform::Haptics::Current().IsSupported()) {}

void VibrationManager::SimpleVibration(float delay) { Vibrate(delay, std::nullopt); }
void VibrationManager::SectionVibration(float delay) { Vibrate(delay, HapticType::Selection); }
void VibrationManager::SuccessVibration(float delay) { Vibrate(delay, HapticType::Success); }
void VibrationManager::WarningVibration(float delay) { Vibrate(delay, HapticType::Warning); }
void VibrationManager::FailureVibration(float delay) { Vibrate(delay, HapticType::Failure); }
void VibrationManager::LightImpactVibration(float delay) { Vibrate(delay, HapticType::LightImpact); }
void VibrationManager::MediumImpactVibration(float delay) { Vibrate(delay, HapticType::MediumImpact); }
void VibrationManager::HeavyImpactVibration(float delay) { Vibrate(delay, HapticType::HeavyImpact); }
void VibrationManager::RigidVibration(float delay) { Vibrate(delay, HapticType::RigidImpact); }
void VibrationManager::SoftVibration(float delay) { Vibrate(delay, HapticType::SoftImpact); }

void VibrationManager::Vibrate(float delay, std::optional<HapticType> haptic) {
    // Tested before the delay starts and not again after it: switching vibration off during the
    // wait does not cancel a call already queued.
    if (!VibrateSettingsManager::IsVibrationOn()) return;
    // The haptics are looked up when the delay is over: the device's haptics may have been replaced meanwhile.
    WaitAndExecute::Instance().ExecuteAfterDelay(delay, [haptic] {
        platform::Haptics& haptics = platform::Haptics::Current();
        // An empty optional, which only SimpleVibration passes, selects the plain vibration.
        if (haptic) {
            haptics.PlayHaptic(*haptic);
        } else {
            haptics.Vibrate();
        }
    });
}

}  // namespace vellora
