#pragma once
#include <filesystem>
#include <vector>

#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/NotificationBook.h"

namespace platform {

// The category scheduler on this machine, kept in `deviceFolder`/notifications/category.json (see
// NotificationBook). Ids are "category-1", "category-2", …: never a whole number, so they cannot be mistaken
// for the channel scheduler's.
class LocalCategoryNotificationScheduler final : public CategoryNotificationScheduler {
public:
    static constexpr const char* FileName = "category.json";
    static constexpr const char* IdPrefix = "category-";

    // An empty folder keeps nothing on disk.
    explicit LocalCategoryNotificationScheduler(const std::filesystem::path& deviceFolder);

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    std::string Schedule(const CategoryNotificationContent& content, std::int32_t delaySeconds) override;
    void CancelPending(const std::string& id) override;
    void CancelAllPending() override;
    void ClearDelivered() override;

    // --- Test control.
    std::vector<ScheduledCategoryNotification> Pending();
    std::vector<ScheduledCategoryNotification> Delivered();
    // The next `count` schedules are refused, as by a device where the player turned notifications off.
    void FailNextSchedules(int count) { failuresLeft_ = count; }
    const std::vector<CallRecord>& Calls() const { return book_.Calls(); }
    const std::filesystem::path& File() const { return book_.File(); }

private:
    static std::vector<ScheduledCategoryNotification> Listed(const std::vector<NotificationBook::Entry>& entries);

    NotificationBook book_;
    bool initialized_ = false;
    int failuresLeft_ = 0;
};

}  // namespace platform
