#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"
#include "platform/notifications/NotificationRecords.h"

namespace platform {

// The mobile-services package's notification module: notifications with a title, subtitle, body, icon and
// category, fired after a delay. Scheduling and cancelling complete at once. Its ids are texts that only this
// scheduler knows. Main thread only.
class CategoryNotificationScheduler : public engine::ServiceSlot<CategoryNotificationScheduler> {
public:
    virtual ~CategoryNotificationScheduler() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    // Schedules `content` to fire `delaySeconds` from now (0 or less: now) and returns its id; "" when the
    // module is not initialised or the device refused it (logged).
    virtual std::string Schedule(const CategoryNotificationContent& content, std::int32_t delaySeconds) = 0;
    // An id that is not pending (fired, cancelled, another scheduler's, or unknown) changes nothing.
    virtual void CancelPending(const std::string& id) = 0;
    virtual void CancelAllPending() = 0;
    // Removes every delivered notification from the device's list.
    virtual void ClearDelivered() = 0;

    // The device's scheduler until another is installed: a LocalCategoryNotificationScheduler that keeps
    // nothing on disk.
    static std::shared_ptr<CategoryNotificationScheduler> MakeDefault();
};

}  // namespace platform
