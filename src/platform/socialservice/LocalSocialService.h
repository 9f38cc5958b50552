#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/BackendSessions.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/socialservice/SocialService.h"
#include "platform/socialservice/SocialStore.h"
#include "platform/standinkit/ClockPoll.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

struct LocalSocialOptions {
    std::filesystem::path databaseFile;  // services.db, shared by every game process on the machine
    std::filesystem::path deviceFolder;  // this device: the remembered session
    int defaultPageSize = 20;
    int maxPageSize = 100;
    // How often the notification listener looks for notifications other processes wrote.
    double notificationPollSeconds = 1.0;
    std::vector<std::string> topics{"fashion",  "memes",     "travel",          "food",
                                    "feedback", "bugreport", "feature_request", "demo_posts"};
    // The one provider of custom identities: the backend, whose account ids (in decimal) are the identities'
    // user ids and whose session proofs prove them.
    std::string identityProvider = "beamable_id";
    ServicesDatabase::Options database;
};

// The social service as a local service over the shared services database. Several processes (players,
// devices) may run one each on the same database and see each other's users, posts, friends and
// notifications.
//
// A custom identity is accepted only with the proof of an open backend session of the account it names, so
// that knowing a player's backend id (every leaderboard shows it) and the identity token is not enough to sign
// in as that player.
//
// The service writes notifications of its own, each with its real sender: a like on a post ("… liked your
// post"), a comment ("… commented on your post"), a mention in a timeline post or a comment ("… tagged you
// in …"), all with the action "open_activity", and a new friend ("… added you as a friend", "open_profile").
class LocalSocialService final : public SocialService {
public:
    explicit LocalSocialService(LocalSocialOptions options);
    ~LocalSocialService() override;

    RequestControl& Control() { return control_; }

    // --- Hooks of the service's own side (tests, the headless driver, other stand-ins); they act at once.
    // A notification from the service itself (sender "system"), such as a reward or a finished upload.
    void SendSystemNotification(const std::vector<std::string>& userIds, const NotificationContent& content);
    // `referredId` joined through an invite of `referrerId`.
    void RecordReferral(const std::string& referrerId, const std::string& referredId);
    // Lets the name search list the current user too.
    void SetSearchIncludesCurrentUser(bool include) { searchIncludesCurrentUser_ = include; }
    // Makes the is-following answer hold every asked id, with its flag.
    void SetFollowingAnswersEveryTopic(bool every) { followingAnswersEveryTopic_ = every; }

    bool IsInitialized() const override { return initialized_; }
    void WhenInitialized(Done then) override;
    void Init(Done onSuccess, Failed onError) override;
    void Init(const SocialIdentity& identity, Done onSuccess, Failed onError) override;
    void ResetClient(Done onSuccess, Failed onError) override;
    void ResetUser(Received<SocialUser> onSuccess, Failed onError) override;
    void AddIdentity(const SocialIdentity& identity, Done onSuccess, Received<SocialUser> onConflict,
                     Failed onError) override;
    void SwitchUser(const SocialIdentity& identity, Done onSuccess, Failed onError) override;
    const SocialUser& CurrentUser() const override { return currentUser_; }
    void UpdateUser(const UserUpdate& update, Done onSuccess, Failed onError) override;
    void GetUser(const std::string& userId, Received<SocialUser> onSuccess, Failed onError) override;

    void PostActivity(const ActivityContent& content, const PostTarget& target, Received<Activity> onSuccess,
                      Failed onError) override;
    void GetActivity(const std::string& activityId, Received<Activity> onSuccess, Failed onError) override;
    void UpdateActivity(const std::string& activityId, const ActivityContent& content, Received<Activity> onSuccess,
                        Failed onError) override;
    void AddReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                     Failed onError) override;
    void RemoveReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                        Failed onError) override;
    void GetReactionsCount(const std::string& activityId, Received<int> onSuccess, Failed onError) override;
    void GetActivities(const ActivitiesQuery& query, const PageRequest& page, Received<Page<Activity>> onSuccess,
                       Failed onError) override;

    void AddFriends(const std::vector<std::string>& userIds, Received<int> onSuccess, Failed onError) override;
    void RemoveFriends(const std::vector<std::string>& userIds, Received<int> onSuccess, Failed onError) override;
    void IsFriend(const std::string& userId, Received<bool> onSuccess, Failed onError) override;
    void GetFriendsCount(const std::string& userId, Received<int> onSuccess, Failed onError) override;
    void GetFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) override;
    void GetSuggestedFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) override;
    void FindUsers(const std::string& text, const PageRequest& page, Received<Page<SocialUser>> onSuccess,
                   Failed onError) override;

    void CountNotifications(const std::vector<std::string>& statuses, Received<int> onSuccess, Failed onError) override;
    void SetNotificationStatus(const std::string& status, const std::vector<std::string>& notificationIds,
                               Done onSuccess, Failed onError) override;
    void SendNotification(const std::vector<std::string>& userIds, const NotificationContent& content, Done onSuccess,
                          Failed onError) override;
    void SetPushNotificationsEnabled(bool enabled, Done onSuccess, Failed onError) override;
    void GetPushNotificationsEnabled(Received<bool> onSuccess, Failed onError) override;
    void GetNotifications(const std::vector<std::string>& statuses, const PageRequest& page,
                          Received<Page<SocialNotification>> onSuccess, Failed onError) override;
    void SetNotificationListener(std::function<void(const SocialNotification&)> listener) override;

    void FollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess, Failed onError) override;
    void UnfollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess, Failed onError) override;
    void IsFollowingTopics(const std::vector<std::string>& topicIds, Received<std::map<std::string, bool>> onSuccess,
                           Failed onError) override;
    void GetTopics(const PageRequest& page, Received<Page<Topic>> onSuccess, Failed onError) override;
    void GetReferredUsers(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) override;

private:
    template <class Work>
    void Request(const char* operation, std::vector<std::string> arguments, Failed onError, Work work);
    // Like Request, for every operation that needs the initialised client.
    template <class Work>
    void UserRequest(const char* operation, std::vector<std::string> arguments, Failed onError, Work work);

    int PageLimit(const PageRequest& page) const;
    // Refuses an identity of another provider, or one whose proof is not an open session of its backend account.
    void RequireBackendSession(const SocialIdentity& identity);
    // Signs the client in as `num` with a new session the device remembers.
    void SignIn(std::int64_t num);
    std::function<void()> Initialised(Done onSuccess);
    void PollNotifications();
    std::filesystem::path SessionFile() const;

    LocalSocialOptions options_;
    ServicesDatabase db_;
    SocialStore store_;
    BackendSessions backendSessions_;
    RequestControl control_;
    ClockPoll notificationPoll_;
    bool initialized_ = false;
    std::int64_t currentNum_ = 0;
    SocialUser currentUser_;
    std::vector<Done> initWaiters_;
    std::function<void(const SocialNotification&)> listener_;
    // The newest notification id the listener has been given (or was created before it registered); -1 until
    // known.
    std::int64_t lastNotificationSeen_ = -1;
    bool searchIncludesCurrentUser_ = false;
    bool followingAnswersEveryTopic_ = false;
};

}  // namespace platform
