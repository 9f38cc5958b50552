/*
 * Turns category notifications into entries of a NotificationBook, which holds the pending and
 * delivered lists and moves entries between them as time passes. Operations that change something
 * are recorded in the book before any check, so refused schedules show up there too. Scheduling
 * needs Initialize first; cancelling, clearing and listing do not.
 */
#include "platform/notifications/LocalCategoryNotificationScheduler.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {

// An empty folder is passed on as an empty path, since joining it would give the relative path
// "notifications/category.json" and the book would write there.
LocalCategoryNotificationScheduler::LocalCategoryNotificationScheduler(const std::filesystem::path& deviceFolder)
    : book_(deviceFolder.empty() ? std::filesystem::path() : deviceFolder / "notifications" / FileName) {}

void LocalCategoryNotificationScheduler::Initialize() {
    book_.RecordCall("Initialize", {});
    initialized_ = true;
}

std::string LocalCategoryNotificationScheduler::Schedule(const CategoryNotificationContent& content,
                                                         std::int32_t delaySeconds) {
    book_.RecordCall("Schedule", {content.title, content.subtitle, content.body, content.smallIcon,
                                  content.categoryId, std::to_string(delaySeconds)});
    // Tested before the planned refusals, so a call made too early does not use one up.
    if (!initialized_) {
        engine::Log::Error("A notification was scheduled before the notification module was initialised; "
                           "it will not be shown");
        return "";
    }
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        engine::Log::Warning("The device refused to schedule a notification");
        return "";
    }
    auto now = engine::Clock::Current().UtcTicks();
    // The number is taken only after both checks, so a refused call uses none, and before Add,
    // whose save then stores the raised counter.
    std::string id = IdPrefix + std::to_string(book_.TakeNumber());
    nlohmann::ordered_json fields = {{"title", content.title},
                                     {"subtitle", content.subtitle},
                                     {"body", content.body},
                                     {"smallIcon", content.smallIcon},
                                     {"categoryId", content.categoryId}};
    // A negative delay counts as 0: with -5 the fire time equals `now`, which the book already
    // treats as due, so Add delivers the entry at once. The delay is widened to 64 bits before it
    // is multiplied into ticks.
    book_.Add({id, now, now + std::max<std::int64_t>(delaySeconds, 0) * engine::Clock::TicksPerSecond, fields});
    return id;
}

void LocalCategoryNotificationScheduler::CancelPending(const std::string& id) {
    book_.RecordCall("CancelPending", {id});
    book_.CancelPending(id);
}

void LocalCategoryNotificationScheduler::CancelAllPending() {
    book_.RecordCall("CancelAllPending", {});
    book_.CancelAllPending();
}

void LocalCategoryNotificationScheduler::ClearDelivered() {
    book_.RecordCall("ClearDelivered", {});
    book_.ClearDelivered();
}

std::vector<ScheduledCategoryNotification> LocalCategoryNotificationScheduler::Pending() {
    return Listed(book_.Pending());
}

std::vector<ScheduledCategoryNotification> LocalCategoryNotificationScheduler::Delivered() {
    return Listed(book_.Delivered());
}

// Builds copies, so the result stays valid when the book's lists change later. A text field that
// is missing from an entry comes out empty.
std::vector<ScheduledCategoryNotification> LocalCategoryNotificationScheduler::Listed(
    const std::vector<NotificationBook::Entry>& entries) {
    std::vector<ScheduledCategoryNotification> listed;
    for (const auto& entry : entries) {
        const auto& fields = entry.content;
        listed.push_back({entry.id,
                          {NotificationBook::TextField(fields, "title"), NotificationBook::TextField(fields, "subtitle"),
                           NotificationBook::TextField(fields, "body"), NotificationBook::TextField(fields, "smallIcon"),
                           NotificationBook::TextField(fields, "categoryId")},
                          entry.fireUtcTicks});
    }
    return listed;
}

}  // namespace platform
