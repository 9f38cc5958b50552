#pragma once
#include <cstdint>
#include <string>

namespace platform {

// What a category notification shows.
struct CategoryNotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    std::string smallIcon;  // an icon resource name
    std::string categoryId;
    bool operator==(const CategoryNotificationContent&) const = default;
};

// A channel the channel scheduler's notifications are posted on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  // 4: high
};

// A notification of the channel scheduler.
struct ChannelNotification {
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;  // ticks of the device's local wall clock
    bool operator==(const ChannelNotification&) const = default;
};

// A notification as a scheduler keeps it; `fireUtcTicks` is when it fires (pending) or fired (delivered).
struct ScheduledCategoryNotification {
    std::string id;
    CategoryNotificationContent content;
    std::int64_t fireUtcTicks = 0;
};

struct ScheduledChannelNotification {
    int id = 0;
    std::string channelId;
    ChannelNotification notification;
    std::int64_t fireUtcTicks = 0;
};

}  // namespace platform
