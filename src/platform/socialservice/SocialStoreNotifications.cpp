/*
 * Stores notifications, with the values of their actions in a second table, and lists, counts and
 * marks them by status. Lists of statuses become a bit mask in StatusMask, which StatusFilter then
 * tests inside the SQL. Notifications pages backwards from the newest id, while NotificationsAfter
 * runs forwards from a known id; both build their entries through ReadNotification.
 */
#include "platform/socialservice/SocialStore.h"

#include <algorithm>
#include <iterator>

#include "platform/socialservice/SocialStoreCommon.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

using namespace socialstore;

namespace {

// Bit i stands for status i of "unread", "read", "consumed".
int StatusMask(const std::vector<std::string>& statuses) {
    // The order of these names fixes the bits 1, 2 and 4 that StatusFilter tests, so the two must
    // change together.
    static const char* names[] = {"unread", "read", "consumed"};
    if (statuses.empty()) throw ServiceError(400, "No notification status given");
    int mask = 0;
    for (const auto& status : statuses) {
        auto found = std::find(std::begin(names), std::end(names), status);
        if (found == std::end(names)) throw ServiceError(400, "Unknown notification status: " + status);
        // Naming a status twice sets the same bit again: "unread", "consumed", "unread" gives 1 |
        // 4 = 5.
        mask |= 1 << (found - std::begin(names));
    }
    return mask;
}

// The mask is read from ?2, so a query that appends this filter has to bind the mask as its second
// parameter.
constexpr const char* StatusFilter =
    "((?2 & 1 AND status = 'unread') OR (?2 & 2 AND status = 'read') OR (?2 & 4 AND status = 'consumed'))";

}  // namespace

// The whole content is checked before the first insert, so content that breaks a limit leaves no
// rows behind from this call. SetFriends calls this from inside its own write, so the Write here
// can run nested.
void SocialStore::Notify(std::int64_t recipientNum, const std::string& sender, const NotificationContent& content) {
    CheckSize(content.text, MaxNotificationTextBytes, "The notification text");
    if (content.action) {
        if (content.action->type.empty()) throw ServiceError(400, "A notification action needs a type");
        CheckSize(content.action->type, MaxActionTypeBytes, "The action type");
        if (content.action->data.size() > MaxActionEntries) throw ServiceError(400, "The action holds too many values");
        for (const auto& [key, value] : content.action->data) {
            CheckSize(key, MaxPropertyKeyBytes, "An action key");
            CheckSize(value, MaxActionValueBytes, "An action value");
        }
    }
    db_.Write([&] {
        // A null action_type marks a notification without an action, and ReadNotification relies
        // on that. An empty type was refused above.
        db_.Execute(
            "INSERT INTO social_notifications (recipient_num, sender, status, text, action_type, created_at)"
            " VALUES (?1, ?2, 'unread', ?3, ?4, ?5)",
            recipientNum, sender, content.text,
            content.action ? std::optional<std::string>(content.action->type) : std::nullopt, NowUnixSeconds());
        if (!content.action) return;
        // Taken before the loop, since the inserts into the data table can change the last row id.
        auto id = db_.LastInsertRowId();
        for (const auto& [key, value] : content.action->data) {
            db_.Execute("INSERT INTO social_notification_data (notification_id, name, value) VALUES (?1, ?2, ?3)", id,
                        key, value);
        }
    });
}

// Expects a row already stepped to, with the columns id, status, created_at, text, sender and
// action_type in exactly this order. The action's values come from a second statement, run while
// the caller is still stepping through the first.
SocialNotification SocialStore::ReadNotification(Statement& row) {
    SocialNotification notification;
    notification.id = std::to_string(row.Int64(0));
    notification.status = row.Text(1);
    notification.createdAt = row.Int64(2);
    notification.text = row.Text(3);
    notification.sender = row.Text(4);
    if (!row.IsNull(5)) {
        NotificationAction action{row.Text(5), {}};
        auto data = db_.Prepare("SELECT name, value FROM social_notification_data WHERE notification_id = ?1");
        data.Bind(1, row.Int64(0));
        while (data.Step()) action.data[data.Text(0)] = data.Text(1);
        notification.action = std::move(action);
    }
    return notification;
}

int SocialStore::CountNotifications(std::int64_t num, const std::vector<std::string>& statuses) {
    auto mask = StatusMask(statuses);
    return db_.Read([&] {
        auto select = db_.Prepare(
            std::string("SELECT COUNT(*) FROM social_notifications WHERE recipient_num = ?1 AND ") + StatusFilter);
        select.BindAll(num, mask);
        select.Step();
        return select.Int(0);
    });
}

void SocialStore::SetStatus(std::int64_t num, const std::string& status,
                            const std::vector<std::string>& notificationIds) {
    // Called only for its check: an unknown status throws 400 before any row is touched, and the
    // mask is dropped.
    StatusMask({status});
    CheckIdList(notificationIds);
    db_.Write([&] {
        for (const auto& text : notificationIds) {
            auto id = ParseNumber(text);
            auto select = db_.Prepare("SELECT recipient_num FROM social_notifications WHERE id = ?1");
            // The -1 merely fills the parameter when the text is no number. For "12a" the test of
            // id comes first, so the query is not stepped and the answer is 404.
            select.Bind(1, id.value_or(-1));
            if (!id || !select.Step()) throw ServiceError(404, "Notification not found: " + text.substr(0, 64));
            // Ownership is checked for each id right before its update, so one request cannot
            // reach into another user's notifications.
            if (select.Int64(0) != num) {
                throw ServiceError(403, "Only the recipient can change a notification's status");
            }
            // The current status is not looked at, so a consumed notification can become unread
            // again.
            db_.Execute("UPDATE social_notifications SET status = ?2 WHERE id = ?1", *id, status);
        }
    });
}

Page<SocialNotification> SocialStore::Notifications(std::int64_t num, const std::vector<std::string>& statuses,
                                                    int limit, const std::string& cursor) {
    auto mask = StatusMask(statuses);
    auto before = KeyCursor(cursor);
    return db_.Read([&] {
        auto select = db_.Prepare(std::string("SELECT id, status, created_at, text, sender, action_type"
                                              " FROM social_notifications WHERE recipient_num = ?1 AND id < ?3 AND ") +
                                  StatusFilter + " ORDER BY id DESC LIMIT ?4");
        // The cursor is an exclusive bound on id, and the extra row tells MakePage whether more
        // follow.
        select.BindAll(num, mask, before, limit + 1);
        std::vector<std::pair<std::int64_t, SocialNotification>> rows;
        while (select.Step()) rows.emplace_back(select.Int64(0), ReadNotification(select));
        return MakePage(std::move(rows), limit);
    });
}

// Returns everything newer than afterId, oldest first and without a page limit. Passing the id of
// the last notification received continues without gaps or repeats.
std::vector<SocialNotification> SocialStore::NotificationsAfter(std::int64_t num, std::int64_t afterId) {
    return db_.Read([&] {
        auto select = db_.Prepare(
            "SELECT id, status, created_at, text, sender, action_type"
            " FROM social_notifications WHERE recipient_num = ?1 AND id > ?2 ORDER BY id");
        select.BindAll(num, afterId);
        std::vector<SocialNotification> found;
        while (select.Step()) found.push_back(ReadNotification(select));
        return found;
    });
}

// The highest id over all recipients, not just one user's. An empty table gives 0, which as a
// starting point for NotificationsAfter lets the first notification through.
std::int64_t SocialStore::LastNotificationId() {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT COALESCE(MAX(id), 0) FROM social_notifications");
        select.Step();
        return select.Int64(0);
    });
}

bool SocialStore::PushEnabled(std::int64_t num) {
    return db_.Read([&] {
        auto select = db_.Prepare("SELECT push_enabled FROM social_users WHERE num = ?1");
        select.Bind(1, num);
        // An unknown user counts as having push turned off instead of raising an error.
        return select.Step() && select.Int64(0) != 0;
    });
}

void SocialStore::SetPushEnabled(std::int64_t num, bool enabled) {
    db_.Write([&] { db_.Execute("UPDATE social_users SET push_enabled = ?2 WHERE num = ?1", num, enabled); });
}

}  // namespace platform
