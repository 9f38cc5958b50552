#include "platform/notifications/ChannelNotificationScheduler.h"

#include "platform/notifications/LocalChannelNotificationScheduler.h"

namespace platform {

namespace {
std::shared_ptr<ChannelNotificationScheduler> InMemory() {
    return std::make_shared<LocalChannelNotificationScheduler>(std::filesystem::path());
}

std::shared_ptr<ChannelNotificationScheduler>& Installed() {
    static std::shared_ptr<ChannelNotificationScheduler> scheduler = InMemory();
    return scheduler;
}
}  // namespace

ChannelNotificationScheduler& ChannelNotificationScheduler::Current() { return *Installed(); }

void ChannelNotificationScheduler::Install(std::shared_ptr<ChannelNotificationScheduler> scheduler) {
    Installed() = scheduler ? std::move(scheduler) : InMemory();
}

}  // namespace platform
