#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace platform {
struct CategoryNotificationContent;  // platform/notifications/NotificationRecords.h
}

namespace vellora {

class VLPlayerData;

// Reminders by category through the mobile-services package: the caller sets notificationType and schedules in
// the same step; the category decides the texts and icon. Ids are the package's texts and cancel only here.
class LocalNotificationsSystem : public engine::Component {
public:
    enum class NotificationCategories : std::int32_t {
        Food = 0,
        Travel = 1,
        Dress = 2,
        Meme = 3,
        LimitedValuePack = 4,
        PremiumReward = 5,
        DailyReward = 6,
    };
    using ScheduleAction = std::function<void(const std::string& id)>;

    static constexpr const char* CategoryId = "Loc_notifi_id";

    NotificationCategories notificationType = NotificationCategories::Food;
    // The game's shared player data: its ShowNotification flag allows category reminders.
    engine::Ref<VLPlayerData> playerData;

    // Only while the player allows notifications: ScheduleDelayLocalNotification. Otherwise nothing, and the
    // action is not called.
    void Notification_Delay(std::int32_t seconds, ScheduleAction onScheduleAction = {});
    // Schedules the category's reminder `seconds` from now and hands its id to the action. A category without
    // texts (PremiumReward), or a reminder the device refuses, schedules nothing (logged) and calls no action.
    void ScheduleDelayLocalNotification(std::int32_t seconds, ScheduleAction onScheduleAction = {});
    // The category's reminder now, whether or not the player allows notifications.
    void Notification_Now();
    void ScheduleLocalNotification();
    // The category's texts and icon with CategoryId; only CategoryId for a category without texts.
    platform::CategoryNotificationContent PrepareNotificationContent() const;

    void CancelPendingNotification(const std::string& id);
    void CanclePendingNotifications();
    void ClearDeleveredNotifications();

protected:
    void Awake() override;
    void Start() override;

private:
    // The id, or "" when nothing was scheduled.
    std::string Schedule(std::int32_t seconds) const;
};

}  // namespace vellora
