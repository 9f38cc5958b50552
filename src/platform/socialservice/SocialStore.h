#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/SocialTypes.h"

namespace platform {

// The social service's records in the services database. Users are addressed by their row number ("num")
// inside the service and by their id text outside. Every operation runs in its own transaction (or joins the
// caller's) and refuses bad input with ServiceError; what another process stored is returned unchanged.
// SocialStore.cpp holds the tables; each section below has its own SocialStore<Section>.cpp.
class SocialStore {
public:
    static constexpr std::size_t MaxDisplayNameBytes = 256;
    static constexpr std::size_t MaxPropertyKeyBytes = 128;
    static constexpr std::size_t MaxPropertyValueBytes = 64u << 10;
    static constexpr std::size_t MaxActivityTextBytes = 64u << 10;
    static constexpr std::size_t MaxNotificationTextBytes = 4u << 10;
    static constexpr std::size_t MaxActionTypeBytes = 64;
    static constexpr std::size_t MaxActionEntries = 32;
    static constexpr std::size_t MaxActionValueBytes = 4u << 10;
    static constexpr std::size_t MaxReactionBytes = 64;
    static constexpr std::size_t MaxIdentityBytes = 256;
    static constexpr std::size_t MaxSearchBytes = 256;
    static constexpr std::size_t MaxIdsPerCall = 100;
    static constexpr const char* SystemSender = "system";

    SocialStore(ServicesDatabase& db, const std::vector<std::string>& topics);

    ServicesDatabase& Db() { return db_; }

    // --- Users, sessions and identities.
    std::int64_t CreateUser(bool anonymous);
    // Throws "User not found: <id>".
    std::int64_t NumOf(const std::string& userId);
    SocialUser LoadUser(std::int64_t num, bool withPrivate);
    void UpdateUser(std::int64_t num, const UserUpdate& update);
    std::string OpenSession(std::int64_t num);
    std::optional<std::int64_t> SessionUser(const std::string& token);
    // The user that owns `identity`; throws "invalid token" when the token is not the one first registered.
    std::optional<std::int64_t> IdentityOwner(const SocialIdentity& identity);
    void AddIdentity(std::int64_t num, const SocialIdentity& identity);

    // --- Activities.
    Activity Post(std::int64_t authorNum, const ActivityContent& content, const PostTarget& target);
    Activity LoadActivity(const std::string& activityId, std::int64_t viewerNum);
    Activity Update(std::int64_t editorNum, const std::string& activityId, const ActivityContent& content);
    void React(std::int64_t num, const std::string& activityId, const std::string& reaction, bool add);
    int ReactionsCount(const std::string& activityId);
    Page<Activity> Activities(const ActivitiesQuery& query, std::int64_t viewerNum, int limit,
                              const std::string& cursor);

    // --- Friends and other users.
    void SetFriends(std::int64_t num, const std::vector<std::string>& userIds, bool add);
    bool IsFriend(std::int64_t num, std::int64_t otherNum);
    int FriendsCount(std::int64_t num);
    Page<SocialUser> Friends(std::int64_t num, int limit, const std::string& cursor);
    Page<SocialUser> Suggestions(std::int64_t num, int limit, const std::string& cursor);
    // `excludedNum` -1 excludes nobody.
    Page<SocialUser> FindUsers(const std::string& text, std::int64_t excludedNum, int limit, const std::string& cursor);
    void RecordReferral(std::int64_t referrerNum, std::int64_t referredNum);
    Page<SocialUser> Referred(std::int64_t num, int limit, const std::string& cursor);

    // --- Notifications.
    void Notify(std::int64_t recipientNum, const std::string& sender, const NotificationContent& content);
    int CountNotifications(std::int64_t num, const std::vector<std::string>& statuses);
    void SetStatus(std::int64_t num, const std::string& status, const std::vector<std::string>& notificationIds);
    Page<SocialNotification> Notifications(std::int64_t num, const std::vector<std::string>& statuses, int limit,
                                           const std::string& cursor);
    std::vector<SocialNotification> NotificationsAfter(std::int64_t num, std::int64_t afterId);
    std::int64_t LastNotificationId();
    bool PushEnabled(std::int64_t num);
    void SetPushEnabled(std::int64_t num, bool enabled);

    // --- Topics.
    int Follow(std::int64_t num, const std::vector<std::string>& topicIds, bool follow);
    std::map<std::string, bool> Following(std::int64_t num, const std::vector<std::string>& topicIds, bool everyId);
    Page<Topic> Topics(int limit, const std::string& cursor);

private:
    // A keyset page of the users `sql` lists as (user num, seq) rows for `num` (?1), below seq ?2, newest first,
    // at most ?3 rows.
    Page<SocialUser> UsersBySeq(const char* sql, std::int64_t num, int limit, const std::string& cursor);
    std::int64_t ActivityRow(const std::string& activityId);
    // The ids of the newest `count` timeline posts of `viewerNum` and its friends below id `before`, newest first.
    std::vector<std::int64_t> TimelineIds(std::int64_t viewerNum, std::int64_t before, int count);
    void RequireTopic(const std::string& topicId);
    void StoreMentions(std::int64_t activityId, const std::string& text, std::vector<std::int64_t>* mentioned);
    std::int64_t AuthorOf(std::int64_t activityRow);
    std::string UserIdOf(std::int64_t num);
    std::string NameForNotice(std::int64_t num);
    SocialNotification ReadNotification(Statement& row);

    ServicesDatabase& db_;
};

}  // namespace platform
