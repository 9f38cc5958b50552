/*
 * Builds the default channel scheduler with an empty folder path, so its notifications live in
 * memory only.
 */
#include "platform/notifications/ChannelNotificationScheduler.h"

#include "platform/notifications/LocalChannelNotificationScheduler.h"

namespace platform {

std::shared_ptr<ChannelNotificationScheduler> ChannelNotificationScheduler::MakeDefault() {
    return std::make_shared<LocalChannelNotificationScheduler>(std::filesystem::path());
}

}  // namespace platform
