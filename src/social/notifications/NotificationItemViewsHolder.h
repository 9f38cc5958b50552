#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/notifications/NotificationItemManager.h"

namespace vellora {

// A row of the notifications list: binding hands the row's notification to its look manager.
class NotificationItemViewsHolder : public engine::Component {
public:
    engine::Ref<NotificationItemManager> _notificationItemManager;

    void UpdateViews(const platform::SocialNotification& notification) {
        if (_notificationItemManager) _notificationItemManager->SetupNotificationItem(notification);
    }
};

}  // namespace vellora
