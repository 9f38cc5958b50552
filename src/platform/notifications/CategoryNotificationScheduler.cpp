/*
 * Builds the default category scheduler with an empty folder path, so its notifications live in
 * memory only.
 */
#include "platform/notifications/CategoryNotificationScheduler.h"

#include "platform/notifications/LocalCategoryNotificationScheduler.h"

namespace platform {

std::shared_ptr<CategoryNotificationScheduler> CategoryNotificationScheduler::MakeDefault() {
    return std::make_shared<LocalCategoryNotificationScheduler>(std::filesystem::path());
}

}  // namespace platform
