#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using SocialProperties = std::map<std::string, std::string>;

// A custom identity: the provider's name, the user's id there and its token, which must stay the one it was
// first registered with. `proof` shows that the client is signed in to the provider as that user right now
// (for a backend account, the backend client's session proof); the service checks it and never keeps it.
struct SocialIdentity {
    std::string provider;
    std::string userId;
    std::string token;
    std::string proof;
};

// A user of the social service. Private properties are filled only for the current user.
struct SocialUser {
    std::string id;
    std::string displayName;
    SocialProperties publicProperties;
    SocialProperties privateProperties;
    bool anonymous = true;
};

// One profile update of the current user; only what is set changes.
struct UserUpdate {
    std::optional<std::string> displayName;
    SocialProperties publicProperties;
    SocialProperties privateProperties;
};

// " @<user id>" in an activity text that names an existing user: byte offsets of "@<user id>" in the UTF-8
// text, `end` exclusive.
struct Mention {
    std::string userId;
    int start = 0;
    int end = 0;
};

struct Activity {
    std::string id;
    std::string text;
    SocialUser author;           // public part
    std::int64_t createdAt = 0;  // Unix seconds
    int commentsCount = 0;
    std::set<std::string> myReactions;  // the current user's reactions
    std::vector<Mention> mentions;
};

struct ActivityContent {
    std::string text;
};

// Where an activity is posted.
struct PostTarget {
    enum class Kind { Topic, Timeline, Comment };
    Kind kind = Kind::Timeline;
    std::string id;  // the topic id, or the activity commented on

    static PostTarget ToTopic(std::string topicId) { return {Kind::Topic, std::move(topicId)}; }
    static PostTarget ToTimeline() { return {Kind::Timeline, {}}; }
    static PostTarget CommentOn(std::string activityId) { return {Kind::Comment, std::move(activityId)}; }
};

// Which activities a query pages through, newest first.
struct ActivitiesQuery {
    enum class Kind { Timeline, UserFeed, Topic, Comments };
    Kind kind = Kind::Timeline;
    std::string id;

    // The timeline posts of the current user and of the current user's friends.
    static ActivitiesQuery Timeline() { return {Kind::Timeline, {}}; }
    // The timeline posts of one user, written by that user.
    static ActivitiesQuery UserFeed(std::string userId) { return {Kind::UserFeed, std::move(userId)}; }
    static ActivitiesQuery InTopic(std::string topicId) { return {Kind::Topic, std::move(topicId)}; }
    static ActivitiesQuery CommentsOf(std::string activityId) { return {Kind::Comments, std::move(activityId)}; }
};

// A page request: `limit` 0 asks for the service's default page size; an empty cursor starts at the first page.
struct PageRequest {
    int limit = 0;
    std::string cursor;
};

// One page: `nextCursor` continues after it unless this is the last page.
template <class T>
struct Page {
    std::vector<T> entries;
    std::string nextCursor;
    bool lastPage = true;
};

struct NotificationAction {
    std::string type;
    std::map<std::string, std::string> data;
};

// What a client sends. The sender is not part of it: the service records who sent it.
struct NotificationContent {
    std::string text;
    std::optional<NotificationAction> action;
};

struct SocialNotification {
    std::string id;
    std::string status;          // "unread", "read" or "consumed"
    std::int64_t createdAt = 0;  // Unix seconds
    std::string text;
    std::string sender;  // the sending user's id, or "system" for the service's own
    std::optional<NotificationAction> action;
};

struct Topic {
    std::string id;
};

}  // namespace platform
