#pragma once
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/notifications/NotificationRecords.h"

namespace platform {

// The device's notification service: notifications with a title and text, posted on a registered channel at a
// time of the device's local clock. Scheduling and cancelling complete at once. Its ids are whole numbers that
// only this scheduler knows. Main thread only.
class ChannelNotificationScheduler : public engine::ServiceSlot<ChannelNotificationScheduler> {
public:
    virtual ~ChannelNotificationScheduler() = default;

    // Registering an id again replaces the channel.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id (from 1 up); -1 when `channelId` is not registered or the device refused it
    // (logged). A fire time already past fires at once.
    virtual int SendNotification(const ChannelNotification& notification, const std::string& channelId) = 0;
    // An id that is not pending (fired, cancelled, unknown) changes nothing.
    virtual void CancelNotification(int id) = 0;

    // The device's scheduler until another is installed: a LocalChannelNotificationScheduler that keeps
    // nothing on disk.
    static std::shared_ptr<ChannelNotificationScheduler> MakeDefault();
};

}  // namespace platform
