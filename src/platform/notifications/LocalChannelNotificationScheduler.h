#pragma once
#include <filesystem>
#include <map>
#include <vector>

#include "platform/notifications/ChannelNotificationScheduler.h"
#include "platform/notifications/NotificationBook.h"

namespace platform {

// The channel scheduler on this machine, kept in `deviceFolder`/notifications/channel.json (see
// NotificationBook). Channels are registered anew by every run, as the game does at each start. A local fire
// time is placed on the UTC time line with the device's zone offset at the moment it is sent.
class LocalChannelNotificationScheduler final : public ChannelNotificationScheduler {
public:
    static constexpr const char* FileName = "channel.json";

    // An empty folder keeps nothing on disk.
    explicit LocalChannelNotificationScheduler(const std::filesystem::path& deviceFolder);

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const ChannelNotification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;

    // --- Test control.
    std::vector<ScheduledChannelNotification> Pending();
    std::vector<ScheduledChannelNotification> Delivered();
    const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
    // The next `count` sends are refused, as by a device where the player turned notifications off.
    void FailNextSends(int count) { failuresLeft_ = count; }
    const std::vector<CallRecord>& Calls() const { return book_.Calls(); }
    const std::filesystem::path& File() const { return book_.File(); }

private:
    static std::vector<ScheduledChannelNotification> Listed(const std::vector<NotificationBook::Entry>& entries);

    NotificationBook book_;
    std::map<std::string, NotificationChannel> channels_;
    int failuresLeft_ = 0;
};

}  // namespace platform
