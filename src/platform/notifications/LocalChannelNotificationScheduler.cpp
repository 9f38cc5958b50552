/*
 * Stores channel notifications in a NotificationBook and keeps the registered channels in a map
 * that is not saved. A send needs its channel registered first; it then converts the local fire
 * time to UTC, takes a number from the book and adds an entry with that number as its text id.
 * Cancelling builds the same text from the int, and listing parses it back.
 */
#include "platform/notifications/LocalChannelNotificationScheduler.h"

#include <charconv>
#include <climits>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {

LocalChannelNotificationScheduler::LocalChannelNotificationScheduler(const std::filesystem::path& deviceFolder)
    : book_(deviceFolder.empty() ? std::filesystem::path() : deviceFolder / "notifications" / FileName) {}

void LocalChannelNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    book_.RecordCall("RegisterChannel",
                     {channel.id, channel.name, channel.description, std::to_string(channel.importance)});
    // Entries already in the book hold only the channel's id as text, so replacing a channel
    // leaves them unchanged.
    channels_[channel.id] = channel;
}

int LocalChannelNotificationScheduler::SendNotification(const ChannelNotification& notification,
                                                        const std::string& channelId) {
    book_.RecordCall("SendNotification",
                     {notification.title, notification.text, std::to_string(notification.fireTime), channelId});
    if (!channels_.count(channelId)) {
        engine::Log::Error("A notification was sent on the channel \"" + channelId +
                           "\", which is not registered; it will not be shown");
        return -1;
    }
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        engine::Log::Warning("The device refused to schedule a notification");
        return -1;
    }
    auto& clock = engine::Clock::Current();
    auto now = clock.UtcTicks();
    // The offset is what local time is ahead of UTC, so it is subtracted: with 7200 seconds, 15:00
    // local becomes 13:00 UTC. If the result is not later than `now`, Add delivers the entry at
    // once.
    auto fireUtc = notification.fireTime - clock.LocalOffsetSeconds(now) * engine::Clock::TicksPerSecond;
    auto number = book_.TakeNumber();
    // The book counts in 64 bits and may have read a large counter from its file, so the range is
    // checked before the cast to int below.
    if (number > INT_MAX) {
        engine::Log::Error("The notification service has no ids left");
        return -1;
    }
    // The local fire time is kept as it was given, so that listing can return the original
    // notification beside the UTC time.
    nlohmann::ordered_json fields = {{"channel", channelId},
                                     {"title", notification.title},
                                     {"text", notification.text},
                                     {"fireTime", notification.fireTime}};
    book_.Add({std::to_string(number), now, fireUtc, fields});
    return static_cast<int>(number);
}

void LocalChannelNotificationScheduler::CancelNotification(int id) {
    book_.RecordCall("CancelNotification", {std::to_string(id)});
    // This is the same text that SendNotification stored, so 12 finds the entry "12". The -1 of a
    // refused send matches no id given out here.
    book_.CancelPending(std::to_string(id));
}

std::vector<ScheduledChannelNotification> LocalChannelNotificationScheduler::Pending() {
    return Listed(book_.Pending());
}

std::vector<ScheduledChannelNotification> LocalChannelNotificationScheduler::Delivered() {
    return Listed(book_.Delivered());
}

std::vector<ScheduledChannelNotification> LocalChannelNotificationScheduler::Listed(
    const std::vector<NotificationBook::Entry>& entries) {
    std::vector<ScheduledChannelNotification> listed;
    for (const auto& entry : entries) {
        int id = 0;
        const char* end = entry.id.data() + entry.id.size();
        auto [stop, error] = std::from_chars(entry.id.data(), end, id);
        // The whole text has to be a number that fits an int: "12" is listed as 12, while "12a"
        // stops at the letter and is skipped.
        if (error != std::errc() || stop != end) continue;  // added by hand, with an id this scheduler never gives
        const auto& fields = entry.content;
        listed.push_back({id,
                          NotificationBook::TextField(fields, "channel"),
                          {NotificationBook::TextField(fields, "title"), NotificationBook::TextField(fields, "text"),
                           NotificationBook::NumberField(fields, "fireTime")},
                          entry.fireUtcTicks});
    }
    return listed;
}

}  // namespace platform
