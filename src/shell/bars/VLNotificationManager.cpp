/*
 * Changes a kind's stored count through one scratch badge, then has the badges on screen reread
 * theirs. The scratch object is given no panel, so it draws nothing itself; the change reaches the
 * visible badges through the settings key they share with it.
 */
#include "shell/bars/VLNotificationManager.h"

namespace vellora {

// Counts are stored, so a badge can be due before anything is added.
void VLNotificationManager::Start() { NotificationInit(); }

void VLNotificationManager::AddNotification(TypeEnum type) {
    _globalTempNotificationClass.NotificationType = type;
    _globalTempNotificationClass.AddNotification();
    RefreshNotification();
}

void VLNotificationManager::AddNotification(std::int32_t type) { AddNotification(static_cast<TypeEnum>(type)); }

void VLNotificationManager::ClearNotification(TypeEnum type) {
    _globalTempNotificationClass.NotificationType = type;
    _globalTempNotificationClass.ClearNotification();
    RefreshNotification();
}

void VLNotificationManager::ClearNotification(std::int32_t type) { ClearNotification(static_cast<TypeEnum>(type)); }

void VLNotificationManager::RefreshNotification() {
    for (const VLNotificationClass& badge : notificationObjects) badge.CheckNotification();
}

void VLNotificationManager::NotificationInit() { RefreshNotification(); }

}  // namespace vellora
