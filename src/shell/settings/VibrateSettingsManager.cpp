/*
 * Ties the vibration toggle to the stored setting: enabling shows the stored value and then
 * listens, and each change is reported and saved through Toggle. VibrationManager reads the same
 * value through IsVibrationOn.
 */
#include "shell/settings/VibrateSettingsManager.h"

#include "engine/ui/Toggle.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/SendAnalyticsEvent.h"

namespace vellora {

bool VibrateSettingsManager::IsVibrationOn() {
    return platform::Settings::Current().GetInt(VibrationStatusKey, 0) == 1;
}

void VibrateSettingsManager::Toggle(bool status) {
    SendAnalyticsEvent(ANALYTICS_EVENTS::VIBRATE_TOGGLE, AnalyticsParameters{{"status", status}});
    platform::Settings::Current().SetInt(VibrationStatusKey, status ? 1 : 0);
}

void VibrateSettingsManager::OnEnable() {
    if (!vibrationToggle) return;
    // Shown before listening: showing the stored state is not a change by the player.
    vibrationToggle->SetIsOn(IsVibrationOn());
    toggleChanged_ = vibrationToggle->onValueChanged.Subscribe([this](bool on) { Toggle(on); });
}

// The subscribed lambda captures this component, so it must not stay subscribed after disabling;
// OnEnable subscribes afresh.
void VibrateSettingsManager::OnDisable() { toggleChanged_.Reset(); }

}  // namespace vellora
