#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/socialservice/SocialTypes.h"

namespace platform {

// The social service: identities and users with public and private properties, activities in topic feeds
// and timelines with comments and reactions, friends, suggestions and search, notifications, topics and
// referrals.
//
// Every request answers later on the main thread, never inside the call: `onSuccess` with the result or
// `onError` with a message. Either callback may be empty. Requests about the current user need an
// initialised client and fail before. Texts are stored and returned as given; each kind of text has a size
// limit, and a longer one is refused.
class SocialService {
public:
    using Done = std::function<void()>;
    using Failed = std::function<void(const std::string& message)>;
    template <class T>
    using Received = std::function<void(const T&)>;

    virtual ~SocialService() = default;

    // --- Client, identity and the current user.
    virtual bool IsInitialized() const = 0;
    // Runs `then` on the main thread once the client is initialised (at the next drain when it is already).
    virtual void WhenInitialized(Done then) = 0;
    // Initialises with the user this device used last, or a new anonymous user.
    virtual void Init(Done onSuccess, Failed onError) = 0;
    // Initialises as the user of `identity`, creating that user when the identity is new. A known identity
    // must come with the token it was first registered with ("invalid token" otherwise). Every operation that
    // takes an identity refuses one whose proof does not show a sign-in to the provider as its user.
    virtual void Init(const SocialIdentity& identity, Done onSuccess, Failed onError) = 0;
    // Drops the sign-in completely: the client is no longer initialised and the device forgets its user.
    virtual void ResetClient(Done onSuccess, Failed onError) = 0;
    // Replaces the current user by a new anonymous user.
    virtual void ResetUser(Received<SocialUser> onSuccess, Failed onError) = 0;
    // Adds `identity` to the current user. When another user owns it, `onConflict` receives that user (or,
    // when it is empty, `onError` hears of the conflict).
    virtual void AddIdentity(const SocialIdentity& identity, Done onSuccess, Received<SocialUser> onConflict,
                             Failed onError) = 0;
    // Switches to the user that owns `identity`.
    virtual void SwitchUser(const SocialIdentity& identity, Done onSuccess, Failed onError) = 0;
    // The current user as last answered (empty before initialisation).
    virtual const SocialUser& CurrentUser() const = 0;
    virtual void UpdateUser(const UserUpdate& update, Done onSuccess, Failed onError) = 0;
    virtual void GetUser(const std::string& userId, Received<SocialUser> onSuccess, Failed onError) = 0;

    // --- Activities. Only the author may update an activity.
    virtual void PostActivity(const ActivityContent& content, const PostTarget& target, Received<Activity> onSuccess,
                              Failed onError) = 0;
    virtual void GetActivity(const std::string& activityId, Received<Activity> onSuccess, Failed onError) = 0;
    virtual void UpdateActivity(const std::string& activityId, const ActivityContent& content,
                                Received<Activity> onSuccess, Failed onError) = 0;
    virtual void AddReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                             Failed onError) = 0;
    virtual void RemoveReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                                Failed onError) = 0;
    // Reactions of every user and kind on the activity.
    virtual void GetReactionsCount(const std::string& activityId, Received<int> onSuccess, Failed onError) = 0;
    virtual void GetActivities(const ActivitiesQuery& query, const PageRequest& page,
                               Received<Page<Activity>> onSuccess, Failed onError) = 0;

    // --- Friends (mutual). Add and remove answer the current user's friends count afterwards.
    virtual void AddFriends(const std::vector<std::string>& userIds, Received<int> onSuccess, Failed onError) = 0;
    virtual void RemoveFriends(const std::vector<std::string>& userIds, Received<int> onSuccess, Failed onError) = 0;
    virtual void IsFriend(const std::string& userId, Received<bool> onSuccess, Failed onError) = 0;
    virtual void GetFriendsCount(const std::string& userId, Received<int> onSuccess, Failed onError) = 0;
    // The current user's friends, newest friendship first.
    virtual void GetFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) = 0;
    // Friends of friends, then recent users; never the current user or a friend.
    virtual void GetSuggestedFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) = 0;
    // Users whose display name contains `text`, without regard to case; not the current user.
    virtual void FindUsers(const std::string& text, const PageRequest& page, Received<Page<SocialUser>> onSuccess,
                           Failed onError) = 0;

    // --- Notifications of the current user. Statuses: "unread", "read", "consumed".
    virtual void CountNotifications(const std::vector<std::string>& statuses, Received<int> onSuccess,
                                    Failed onError) = 0;
    // Only the recipient may change a notification's status.
    virtual void SetNotificationStatus(const std::string& status, const std::vector<std::string>& notificationIds,
                                       Done onSuccess, Failed onError) = 0;
    // Sent by the current user.
    virtual void SendNotification(const std::vector<std::string>& userIds, const NotificationContent& content,
                                  Done onSuccess, Failed onError) = 0;
    virtual void SetPushNotificationsEnabled(bool enabled, Done onSuccess, Failed onError) = 0;
    virtual void GetPushNotificationsEnabled(Received<bool> onSuccess, Failed onError) = 0;
    // Newest first.
    virtual void GetNotifications(const std::vector<std::string>& statuses, const PageRequest& page,
                                  Received<Page<SocialNotification>> onSuccess, Failed onError) = 0;
    // Receives, on the main thread, each notification of the current user created after this call, from
    // whichever process; an empty listener stops it.
    virtual void SetNotificationListener(std::function<void(const SocialNotification&)> listener) = 0;

    // --- Topics and referrals.
    // Follow and unfollow answer the number of topics the current user follows afterwards.
    virtual void FollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess, Failed onError) = 0;
    virtual void UnfollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess, Failed onError) = 0;
    // Holds the followed ones among `topicIds`, each with true.
    virtual void IsFollowingTopics(const std::vector<std::string>& topicIds,
                                   Received<std::map<std::string, bool>> onSuccess, Failed onError) = 0;
    virtual void GetTopics(const PageRequest& page, Received<Page<Topic>> onSuccess, Failed onError) = 0;
    // The users who joined through the current user's invites, newest first.
    virtual void GetReferredUsers(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) = 0;
};

}  // namespace platform
