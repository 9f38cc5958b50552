/*
 * Turns push notifications on or off from a settings switch: a tap flips the stored setting, and
 * the change goes to analytics, GetSocial, the player data and the switch in that order.
 */
#include "shell/NotificationSettingsManager.h"

#include <string>

#include "core/GetSocialManager.h"
#include "core/VLPlayerData.h"
#include "engine/Log.h"
#include "shell/SendAnalyticsEvent.h"
#include "shell/VLSwitchController.h"

namespace vellora {

void NotificationSettingsManager::SwitchPressed() {
    // Taps are dropped while the switch is still running.
    if (notificationSwitch && notificationSwitch->isRunning()) return;
    if (!playerData) {
        engine::Log::Error("NotificationSettingsManager: no player data; the notification switch does nothing");
        return;
    }
    ToggleNotification(!playerData->ShowNotification());
}

void NotificationSettingsManager::ToggleNotification(bool status) {
    SendAnalyticsEvent(ANALYTICS_EVENTS::NOTIFICATION_TOGGLE, AnalyticsParameters{{"status", status}});
    GetSocialManager::Instance().ToggleNotification(status, {}, [](const std::string& message) {
        engine::Log::Warning("NotificationSettingsManager: push notifications were not switched: " + message);
    });
    // The setting is stored without waiting for GetSocial, whose failure message is only logged.
    if (playerData) {
        playerData->ShowNotification(status);
    } else {
        engine::Log::Error("NotificationSettingsManager: no player data; whether notifications are allowed is "
                           "unchanged");
    }
    // Called after the player data is written; the switch is not passed the new status.
    if (notificationSwitch) notificationSwitch->SetSwitch();
}

}  // namespace vellora
