/*
 * Turns the category in notificationType into a content record with fixed texts and hands it to
 * the shared CategoryNotificationScheduler. Both the delayed and the immediate calls end in
 * Schedule, which reads the category at that moment and returns the scheduler's id, or an empty
 * string on failure. Only Notification_Delay asks the player data for permission; the other calls
 * go straight to scheduling. Awake sees to the runtime and Start to the scheduler, and each skips
 * what is already initialized.
 */
#include "shell/notifications/LocalNotificationsSystem.h"

#include <iterator>
#include <string>
#include <utility>

#include "core/save/VLPlayerData.h"
#include "engine/Log.h"
#include "platform/mobile/MobileServicesRuntime.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/NotificationRecords.h"

namespace vellora {
namespace {

// TextsOf tests only the title, so an entry that has one must fill the other three fields too:
// PrepareNotificationContent copies all four unchecked.
struct CategoryTexts {
    const char* title;
    const char* subtitle;
    const char* body;
    const char* smallIcon;
};

// By NotificationCategories value; PremiumReward has no texts.
constexpr CategoryTexts kTexts[] = {
    {"Wooho! Food Photo Uploaded", "Foods Photo Ready", "Collect Your Reward for Food Photo Upload", "food"},
    {"Yeaah! Travel Uploaded", "Travel Photo Uploaded", "Collect Your Reward for Travel Photo Upload", "travel"},
    {"Woow! Selfie Uploaded", "Selfie Photo Ready", "Collect Your Reward for Selfie Upload", "dress"},
    {"Haha! Meme Uploaded", "Meme is Ready", "Collect Your Reward for Meme Upload", "meme"},
    {"Hurry Up! Only Few Time Left", "Its Few Time Left For Offer", "Collect Your Limited Offer", "pack"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Daily Reward Available", "Your Daily reward is waiting for you to be claimed",
     "Collect your daily reward, it will expire in 24 hours!", "pack"},
};

// The value is used as an index into kTexts, so the table must keep the order of the enum. Both
// bounds are checked because an enum can hold a value it does not name: -1 or 7 gives null instead
// of a read outside the seven entries. PremiumReward (5) lies inside the table and gives null
// through its empty title.
const CategoryTexts* TextsOf(LocalNotificationsSystem::NotificationCategories category) {
    const auto index = static_cast<std::int32_t>(category);
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kTexts)) || !kTexts[index].title) return nullptr;
    return &kTexts[index];
}

}  // namespace

void LocalNotificationsSystem::Awake() {
    platform::MobileServicesRuntime& runtime = platform::MobileServicesRuntime::Current();
    if (!runtime.IsInitialized()) runtime.Initialize();
}

void LocalNotificationsSystem::Start() {
    platform::CategoryNotificationScheduler& scheduler = platform::CategoryNotificationScheduler::Current();
    if (!scheduler.IsInitialized()) scheduler.Initialize();
}

void LocalNotificationsSystem::Notification_Delay(std::int32_t seconds, ScheduleAction onScheduleAction) {
    // Without player data the permission is unknown and counts as refused; the action is not
    // called, so the caller gets no id.
    if (!playerData) {
        engine::Log::Error("LocalNotificationsSystem: no player data to tell whether notifications are allowed; "
                           "nothing scheduled");
        return;
    }
    if (!playerData->ShowNotification()) return;
    ScheduleDelayLocalNotification(seconds, std::move(onScheduleAction));
}

void LocalNotificationsSystem::ScheduleDelayLocalNotification(std::int32_t seconds, ScheduleAction onScheduleAction) {
    const std::string id = Schedule(seconds);
    // Calling an empty std::function throws, so the default action has to be tested as well as the
    // id.
    if (!id.empty() && onScheduleAction) onScheduleAction(id);
}

void LocalNotificationsSystem::Notification_Now() { ScheduleLocalNotification(); }

// The id is dropped here, so the caller has none to give to CancelPendingNotification for this
// reminder.
void LocalNotificationsSystem::ScheduleLocalNotification() { Schedule(0); }

std::string LocalNotificationsSystem::Schedule(std::int32_t seconds) const {
    if (!TextsOf(notificationType)) {
        // A reminder without a title or text would show the player an empty notification.
        engine::Log::Warning("LocalNotificationsSystem: the category " +
                             std::to_string(static_cast<std::int32_t>(notificationType)) +
                             " has no texts; no notification scheduled");
        return "";
    }
    std::string id = platform::CategoryNotificationScheduler::Current().Schedule(PrepareNotificationContent(), seconds);
    if (id.empty()) engine::Log::Warning("LocalNotificationsSystem: the notification was not scheduled");
    return id;
}

platform::CategoryNotificationContent LocalNotificationsSystem::PrepareNotificationContent() const {
    platform::CategoryNotificationContent content;
    content.categoryId = CategoryId;
    // Schedule has already turned away categories without texts, but this method is public and can
    // be called directly with one.
    if (const CategoryTexts* texts = TextsOf(notificationType)) {
        content.title = texts->title;
        content.subtitle = texts->subtitle;
        content.body = texts->body;
        content.smallIcon = texts->smallIcon;
    }
    return content;
}

void LocalNotificationsSystem::CancelPendingNotification(const std::string& id) {
    platform::CategoryNotificationScheduler::Current().CancelPending(id);
}

void LocalNotificationsSystem::CanclePendingNotifications() {
    platform::CategoryNotificationScheduler::Current().CancelAllPending();
}

void LocalNotificationsSystem::ClearDeleveredNotifications() {
    platform::CategoryNotificationScheduler::Current().ClearDelivered();
}

}  // namespace vellora
