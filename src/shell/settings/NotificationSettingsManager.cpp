/*
 * Switches notifications over from a tap on the settings screen. SwitchPressed works out the
 * opposite of the saved flag and hands it to ToggleNotification, which reports it, asks the social
 * service for it, saves it and moves the switch.
 */
#include "shell/settings/NotificationSettingsManager.h"

#include <string>

#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"
#include "shell/analytics/SendAnalyticsEvent.h"
#include "shell/settings/VLSwitchController.h"

namespace vellora {

void NotificationSettingsManager::SwitchPressed() {
    if (notificationSwitch && notificationSwitch->isRunning()) return;
    if (!playerData) {
        engine::Log::Error("NotificationSettingsManager: no player data; the notification switch does nothing");
        return;
    }
    ToggleNotification(!playerData->ShowNotification());
}

void NotificationSettingsManager::ToggleNotification(bool status) {
    SendAnalyticsEvent(ANALYTICS_EVENTS::NOTIFICATION_TOGGLE, AnalyticsParameters{{"status", status}});
    // A failure here is only logged: the saved flag and the switch change all the same.
    GetSocialManager::Instance().ToggleNotification(status, {}, [](const std::string& message) {
        engine::Log::Warning("NotificationSettingsManager: push notifications were not switched: " + message);
    });
    if (playerData) {
        playerData->ShowNotification(status);
    } else {
        engine::Log::Error("NotificationSettingsManager: no player data; whether notifications are allowed is "
                           "unchanged");
    }
    // Comes after the flag is written, because the switch is given no state here and shows the
    // flag of the same player data.
    if (notificationSwitch) notificationSwitch->SetSwitch();
}

}  // namespace vellora
