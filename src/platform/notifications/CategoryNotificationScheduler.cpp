#include "platform/notifications/CategoryNotificationScheduler.h"

#include "platform/notifications/LocalCategoryNotificationScheduler.h"

namespace platform {

namespace {
std::shared_ptr<CategoryNotificationScheduler> InMemory() {
    return std::make_shared<LocalCategoryNotificationScheduler>(std::filesystem::path());
}

std::shared_ptr<CategoryNotificationScheduler>& Installed() {
    static std::shared_ptr<CategoryNotificationScheduler> scheduler = InMemory();
    return scheduler;
}
}  // namespace

CategoryNotificationScheduler& CategoryNotificationScheduler::Current() { return *Installed(); }

void CategoryNotificationScheduler::Install(std::shared_ptr<CategoryNotificationScheduler> scheduler) {
    Installed() = scheduler ? std::move(scheduler) : InMemory();
}

}  // namespace platform
