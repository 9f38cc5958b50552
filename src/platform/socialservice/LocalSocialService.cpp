/*
 * Runs each client call as a named request: the public method packs its arguments for
 * RequestControl, and the work does the job on the shared store and returns the callable that
 * delivers the answer. Errors thrown in the work come back through the caller's onError. Who is
 * signed in lives in initialized_, currentNum_ and currentUser_, which SignIn sets together and
 * ResetClient clears; the work reads them when it runs, not when the call is made. Beside the
 * requests, a poll hands new notifications of the current user to one listener, and the hooks at
 * the end write to the store directly.
 */
#include "platform/socialservice/LocalSocialService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {

// Builds one argument text for the request, {"a", "b"} giving "a,b"; the work itself uses the
// original vector. The comma depends on the text so far being non-empty, so empty items at the
// front leave no trace.
std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) joined += (joined.empty() ? "" : ",") + item;
    return joined;
}

std::string Describe(const PostTarget& target) {
    switch (target.kind) {
        case PostTarget::Kind::Topic:
            return "topic:" + target.id;
        case PostTarget::Kind::Timeline:
            return "timeline";
        case PostTarget::Kind::Comment:
            return "comment:" + target.id;
    }
    return "";
}

std::string Describe(const ActivitiesQuery& query) {
    switch (query.kind) {
        case ActivitiesQuery::Kind::Timeline:
            return "timeline";
        case ActivitiesQuery::Kind::UserFeed:
            return "user:" + query.id;
        case ActivitiesQuery::Kind::Topic:
            return "topic:" + query.id;
        case ActivitiesQuery::Kind::Comments:
            return "comments:" + query.id;
    }
    return "";
}

// Holds the limit as the caller asked for it, so a request for the default page size shows "0"
// here; PageLimit resolves it later, inside the work.
std::vector<std::string> PageArguments(const PageRequest& page) {
    return {std::to_string(page.limit), page.cursor};
}

}  // namespace

// The members are built in the order the header declares them: options_ takes over the parameter
// first, db_ opens from options_, and store_ and backendSessions_ then refer to db_. Reordering
// the declarations would read members that do not exist yet.
LocalSocialService::LocalSocialService(LocalSocialOptions options)
    : options_(std::move(options)),
      db_(options_.databaseFile, options_.database),
      store_(db_, options_.topics),
      backendSessions_(db_) {}

LocalSocialService::~LocalSocialService() = default;

// The common path of all requests. An empty onError is allowed, and the failure then goes
// unreported to the caller; otherwise the caller gets just the message, not the rest of the
// failure.
template <class Work>
void LocalSocialService::Request(const char* operation, std::vector<std::string> arguments, Failed onError, Work work) {
    notificationPoll_.Rearm();
    control_.Submit(operation, std::move(arguments), std::move(work), [onError](const RequestFailure& failure) {
        if (onError) onError(failure.message);
    });
}

// The check sits inside the work, so what counts is the state when the work runs: a request made
// while signed in still fails with 401 if a ResetClient took effect before it. The lambda is
// mutable so that `work` may change its own captures.
template <class Work>
void LocalSocialService::UserRequest(const char* operation, std::vector<std::string> arguments, Failed onError,
                                     Work work) {
    Request(operation, std::move(arguments), std::move(onError), [this, work]() mutable {
        if (!initialized_) throw ServiceError(401, "The social client is not initialised");
        return work();
    });
}

// With the default options, 0 becomes 20, 1 to 100 pass unchanged, and -1 or 101 throws. Call it
// inside the work, where the exception turns into the request's failure instead of reaching the
// code that made the call.
int LocalSocialService::PageLimit(const PageRequest& page) const {
    if (page.limit == 0) return options_.defaultPageSize;
    if (page.limit < 0 || page.limit > options_.maxPageSize) {
        throw ServiceError(400, "A page holds 1 to " + std::to_string(options_.maxPageSize) + " entries");
    }
    return page.limit;
}

// The proof must lead to an open session whose account id, written in decimal, equals the claimed
// user id as text: account 42 matches "42" but not "042". Every path that signs in by identity or
// links one must call this before it looks at the identity's owner.
void LocalSocialService::RequireBackendSession(const SocialIdentity& identity) {
    if (identity.provider != options_.identityProvider) throw ServiceError(400, "Unknown identity provider");
    auto signedIn = backendSessions_.UserOf(identity.proof);
    if (!signedIn || std::to_string(*signedIn) != identity.userId) {
        throw ServiceError(401, "No backend session proves this identity");
    }
}

std::filesystem::path LocalSocialService::SessionFile() const {
    return options_.deviceFolder / "social-session";
}

// Opens a new session even for a user who is being resumed, and overwrites the token kept on the
// device. The token is written before any member changes, so a failed write throws while the
// previous user is still the current one.
void LocalSocialService::SignIn(std::int64_t num) {
    auto token = store_.OpenSession(num);
    try {
        DeviceFile::Write(SessionFile(), token);
    } catch (const std::runtime_error& error) {
        throw ServiceError(500, std::string("The session cannot be kept on this device: ") + error.what());
    }
    currentUser_ = store_.LoadUser(num, true);
    currentNum_ = num;
    initialized_ = true;
    // Notifications the new user received before the switch are not news to the listener.
    if (listener_) lastNotificationSeen_ = store_.LastNotificationId();
}

// The answer to an initialisation: the caller first, then whoever waits for the client.
std::function<void()> LocalSocialService::Initialised(Done onSuccess) {
    // The work returns this callable instead of running the callbacks itself, so they run as the
    // request's answer, after SignIn has finished.
    return [this, onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess();
        // The waiters move to a local list first, because one of them may call WhenInitialized or
        // ResetClient and so add to initWaiters_ during the loop. The clear() is needed since a
        // moved-from vector is not guaranteed to be empty.
        auto waiters = std::move(initWaiters_);
        initWaiters_.clear();
        for (auto& waiter : waiters) {
            if (waiter) waiter();
        }
    };
}

// --- Client, identity and the current user.

void LocalSocialService::WhenInitialized(Done then) {
    // Before initialisation the callback is parked until the answer of an Init releases it.
    // Afterwards it still goes through Request, so it arrives the way other answers do.
    if (!initialized_) {
        initWaiters_.push_back(std::move(then));
        return;
    }
    Request("WhenInitialized", {}, {}, [then] { return Answer(then); });
}

void LocalSocialService::Init(Done onSuccess, Failed onError) {
    Request("Init", {}, std::move(onError), [this, onSuccess] {
        // An Init on a client that is already signed in keeps the user and just answers. Otherwise
        // the token on the device decides: if it leads to a user, that user is resumed; if the
        // file is missing or the store does not know the token, a new user is created.
        if (!initialized_) {
            auto stored = DeviceFile::Read(SessionFile());
            auto resumed = stored ? store_.SessionUser(*stored) : std::nullopt;
            SignIn(resumed ? *resumed : store_.CreateUser(true));
        }
        return Initialised(onSuccess);
    });
}

// Unlike the Init without an identity, this one signs in even when the client is already
// initialised, so the current user may change. The argument list carries RequestControl::Secret in
// place of the proof, which keeps the proof itself out of it.
void LocalSocialService::Init(const SocialIdentity& identity, Done onSuccess, Failed onError) {
    Request("InitWithIdentity", {identity.provider, identity.userId, RequestControl::Secret}, std::move(onError),
            [this, identity, onSuccess] {
                RequireBackendSession(identity);
                // Lookup, creation and linking share one write, because other processes use the
                // same database: split up, another one could claim the identity between the lookup
                // and the insert, and one identity would end up with two candidate users.
                auto num = db_.Write([&] {
                    if (auto owner = store_.IdentityOwner(identity)) return *owner;
                    auto created = store_.CreateUser(false);
                    store_.AddIdentity(created, identity);
                    return created;
                });
                SignIn(num);
                return Initialised(onSuccess);
            });
}

// Uses Request rather than UserRequest, so it also works on a client that is not initialised. With
// the remembered session gone, the next plain Init creates a new user instead of resuming this
// one. The listener stays registered, but PollNotifications delivers nothing until someone is
// signed in again.
void LocalSocialService::ResetClient(Done onSuccess, Failed onError) {
    Request("ResetClient", {}, std::move(onError), [this, onSuccess] {
        DeviceFile::Remove(SessionFile());
        initialized_ = false;
        currentNum_ = 0;
        currentUser_ = {};
        return Answer(onSuccess);
    });
}

void LocalSocialService::ResetUser(Received<SocialUser> onSuccess, Failed onError) {
    UserRequest("ResetUser", {}, std::move(onError), [this, onSuccess] {
        // SignIn replaces currentUser_, so it has to run before the answer picks the user up.
        SignIn(store_.CreateUser(true));
        return Answer(onSuccess, currentUser_);
    });
}

void LocalSocialService::AddIdentity(const SocialIdentity& identity, Done onSuccess, Received<SocialUser> onConflict,
                                     Failed onError) {
    UserRequest("AddIdentity", {identity.provider, identity.userId, RequestControl::Secret}, std::move(onError),
                [this, identity, onSuccess, onConflict]() -> std::function<void()> {
                    RequireBackendSession(identity);
                    // Returns the owner found before this call changed anything. With user 7
                    // signed in, no owner means the identity was just linked to 7, owner 7 means
                    // it was linked already, and both count as success; owner 9 is a conflict, and
                    // nothing is written.
                    auto owner = db_.Write([&] {
                        auto found = store_.IdentityOwner(identity);
                        if (!found) store_.AddIdentity(currentNum_, identity);
                        return found;
                    });
                    if (owner && *owner != currentNum_) {
                        // A caller without a conflict callback still hears of it.
                        if (!onConflict) throw ServiceError(409, "This identity belongs to another user");
                        return Answer(onConflict, store_.LoadUser(*owner, false));
                    }
                    // The cached user was loaded before the link, so it is read again for
                    // CurrentUser() to show the new state.
                    currentUser_ = store_.LoadUser(currentNum_, true);
                    return Answer(onSuccess);
                });
}

void LocalSocialService::SwitchUser(const SocialIdentity& identity, Done onSuccess, Failed onError) {
    Request("SwitchUser", {identity.provider, identity.userId, RequestControl::Secret}, std::move(onError),
            [this, identity, onSuccess] {
                RequireBackendSession(identity);
                auto owner = store_.IdentityOwner(identity);
                // Switching never creates a user: an identity nobody owns is refused and the
                // current user stays, where Init with the same identity would make a new user for
                // it.
                if (!owner) throw ServiceError(404, "No user has this identity");
                SignIn(*owner);
                return Answer(onSuccess);
            });
}

void LocalSocialService::UpdateUser(const UserUpdate& update, Done onSuccess, Failed onError) {
    // The properties are flattened for the request's argument list, so a public "level" of 3
    // becomes "public:level=3". A missing display name shows as an empty text there, while the
    // work passes on the update itself, where missing and empty remain distinct.
    std::vector<std::string> arguments{update.displayName.value_or("")};
    for (const auto& [key, value] : update.publicProperties) arguments.push_back("public:" + key + "=" + value);
    for (const auto& [key, value] : update.privateProperties) arguments.push_back("private:" + key + "=" + value);
    UserRequest("UpdateUser", std::move(arguments), std::move(onError), [this, update, onSuccess] {
        store_.UpdateUser(currentNum_, update);
        currentUser_ = store_.LoadUser(currentNum_, true);
        return Answer(onSuccess);
    });
}

void LocalSocialService::GetUser(const std::string& userId, Received<SocialUser> onSuccess, Failed onError) {
    UserRequest("GetUser", {userId}, std::move(onError), [this, userId, onSuccess] {
        auto num = store_.NumOf(userId);
        // The flag tells the store whether the caller is looking at their own profile; SignIn and
        // UpdateUser pass true for the same reason. Comparing nums rather than the id text relies
        // on NumOf to resolve the id first.
        return Answer(onSuccess, store_.LoadUser(num, num == currentNum_));
    });
}

// --- Activities.

void LocalSocialService::PostActivity(const ActivityContent& content, const PostTarget& target,
                                      Received<Activity> onSuccess, Failed onError) {
    // The store call is an argument of Answer, so it completes before there is anything to
    // deliver: if it throws, onSuccess is not called. The other one-line requests below rely on
    // the same order.
    UserRequest(
        "PostActivity", {Describe(target), content.text}, std::move(onError),
        [this, content, target, onSuccess] { return Answer(onSuccess, store_.Post(currentNum_, content, target)); });
}

void LocalSocialService::GetActivity(const std::string& activityId, Received<Activity> onSuccess, Failed onError) {
    UserRequest("GetActivity", {activityId}, std::move(onError), [this, activityId, onSuccess] {
        return Answer(onSuccess, store_.LoadActivity(activityId, currentNum_));
    });
}

void LocalSocialService::UpdateActivity(const std::string& activityId, const ActivityContent& content,
                                        Received<Activity> onSuccess, Failed onError) {
    UserRequest("UpdateActivity", {activityId, content.text}, std::move(onError),
                [this, activityId, content, onSuccess] {
                    return Answer(onSuccess, store_.Update(currentNum_, activityId, content));
                });
}

void LocalSocialService::AddReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                                     Failed onError) {
    UserRequest("AddReaction", {reaction, activityId}, std::move(onError), [this, reaction, activityId, onSuccess] {
        // Adding and removing a reaction share one store call and differ in the last flag alone,
        // so a change to how reactions are kept affects both.
        store_.React(currentNum_, activityId, reaction, true);
        return Answer(onSuccess);
    });
}

void LocalSocialService::RemoveReaction(const std::string& reaction, const std::string& activityId, Done onSuccess,
                                        Failed onError) {
    UserRequest("RemoveReaction", {reaction, activityId}, std::move(onError), [this, reaction, activityId, onSuccess] {
        store_.React(currentNum_, activityId, reaction, false);
        return Answer(onSuccess);
    });
}

void LocalSocialService::GetReactionsCount(const std::string& activityId, Received<int> onSuccess, Failed onError) {
    UserRequest("GetReactionsCount", {activityId}, std::move(onError),
                [this, activityId, onSuccess] { return Answer(onSuccess, store_.ReactionsCount(activityId)); });
}

void LocalSocialService::GetActivities(const ActivitiesQuery& query, const PageRequest& page,
                                       Received<Page<Activity>> onSuccess, Failed onError) {
    auto arguments = PageArguments(page);
    // The description goes in front of the page arguments: topic "memes" with limit 20 and no
    // cursor gives "topic:memes", "20", "".
    arguments.insert(arguments.begin(), Describe(query));
    UserRequest("GetActivities", std::move(arguments), std::move(onError), [this, query, page, onSuccess] {
        return Answer(onSuccess, store_.Activities(query, currentNum_, PageLimit(page), page.cursor));
    });
}

// --- Friends and other users.

void LocalSocialService::AddFriends(const std::vector<std::string>& userIds, Received<int> onSuccess, Failed onError) {
    UserRequest("AddFriends", {Join(userIds)}, std::move(onError), [this, userIds, onSuccess] {
        store_.SetFriends(currentNum_, userIds, true);
        // Counted after the change, so the caller receives the new total of friends, not the
        // number of ids this call added.
        return Answer(onSuccess, store_.FriendsCount(currentNum_));
    });
}

void LocalSocialService::RemoveFriends(const std::vector<std::string>& userIds, Received<int> onSuccess,
                                       Failed onError) {
    UserRequest("RemoveFriends", {Join(userIds)}, std::move(onError), [this, userIds, onSuccess] {
        store_.SetFriends(currentNum_, userIds, false);
        return Answer(onSuccess, store_.FriendsCount(currentNum_));
    });
}

void LocalSocialService::IsFriend(const std::string& userId, Received<bool> onSuccess, Failed onError) {
    UserRequest("IsFriend", {userId}, std::move(onError), [this, userId, onSuccess] {
        return Answer(onSuccess, store_.IsFriend(currentNum_, store_.NumOf(userId)));
    });
}

void LocalSocialService::GetFriendsCount(const std::string& userId, Received<int> onSuccess, Failed onError) {
    UserRequest("GetFriendsCount", {userId}, std::move(onError),
                [this, userId, onSuccess] { return Answer(onSuccess, store_.FriendsCount(store_.NumOf(userId))); });
}

void LocalSocialService::GetFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess, Failed onError) {
    UserRequest("GetFriends", PageArguments(page), std::move(onError), [this, page, onSuccess] {
        return Answer(onSuccess, store_.Friends(currentNum_, PageLimit(page), page.cursor));
    });
}

void LocalSocialService::GetSuggestedFriends(const PageRequest& page, Received<Page<SocialUser>> onSuccess,
                                             Failed onError) {
    UserRequest("GetSuggestedFriends", PageArguments(page), std::move(onError), [this, page, onSuccess] {
        return Answer(onSuccess, store_.Suggestions(currentNum_, PageLimit(page), page.cursor));
    });
}

void LocalSocialService::FindUsers(const std::string& text, const PageRequest& page,
                                   Received<Page<SocialUser>> onSuccess, Failed onError) {
    auto arguments = PageArguments(page);
    arguments.insert(arguments.begin(), text);
    UserRequest("FindUsers", std::move(arguments), std::move(onError), [this, text, page, onSuccess] {
        // The search leaves out one num. When the current user may be listed, -1 is passed
        // instead, which excludes nobody. The setting is read when the work runs, so a change made
        // before then applies to this request too.
        auto excluded = searchIncludesCurrentUser_ ? -1 : currentNum_;
        return Answer(onSuccess, store_.FindUsers(text, excluded, PageLimit(page), page.cursor));
    });
}

// --- Notifications.

void LocalSocialService::CountNotifications(const std::vector<std::string>& statuses, Received<int> onSuccess,
                                            Failed onError) {
    UserRequest("CountNotifications", {Join(statuses)}, std::move(onError), [this, statuses, onSuccess] {
        return Answer(onSuccess, store_.CountNotifications(currentNum_, statuses));
    });
}

void LocalSocialService::SetNotificationStatus(const std::string& status,
                                               const std::vector<std::string>& notificationIds, Done onSuccess,
                                               Failed onError) {
    UserRequest("SetNotificationStatus", {status, Join(notificationIds)}, std::move(onError),
                [this, status, notificationIds, onSuccess] {
                    store_.SetStatus(currentNum_, status, notificationIds);
                    return Answer(onSuccess);
                });
}

void LocalSocialService::SendNotification(const std::vector<std::string>& userIds, const NotificationContent& content,
                                          Done onSuccess, Failed onError) {
    std::vector<std::string> arguments{Join(userIds), content.text};
    if (content.action) arguments.push_back(content.action->type);
    UserRequest("SendNotification", std::move(arguments), std::move(onError), [this, userIds, content, onSuccess] {
        // Both limits are checked before the write begins, so a refused call notifies nobody.
        // Exactly MaxIdsPerCall recipients are still accepted, and an id listed twice is passed to
        // Notify twice.
        if (userIds.empty()) throw ServiceError(400, "A notification needs a recipient");
        if (userIds.size() > SocialStore::MaxIdsPerCall) throw ServiceError(400, "Too many recipients");
        db_.Write([&] {
            for (const auto& userId : userIds) store_.Notify(store_.NumOf(userId), currentUser_.id, content);
        });
        return Answer(onSuccess);
    });
}

void LocalSocialService::SetPushNotificationsEnabled(bool enabled, Done onSuccess, Failed onError) {
    UserRequest("SetPushNotificationsEnabled", {enabled ? "true" : "false"}, std::move(onError),
                [this, enabled, onSuccess] {
                    // The setting is stored under the user's num, so it belongs to the user: after
                    // a switch, GetPushNotificationsEnabled answers for the new user.
                    store_.SetPushEnabled(currentNum_, enabled);
                    return Answer(onSuccess);
                });
}

void LocalSocialService::GetPushNotificationsEnabled(Received<bool> onSuccess, Failed onError) {
    UserRequest("GetPushNotificationsEnabled", {}, std::move(onError),
                [this, onSuccess] { return Answer(onSuccess, store_.PushEnabled(currentNum_)); });
}

void LocalSocialService::GetNotifications(const std::vector<std::string>& statuses, const PageRequest& page,
                                          Received<Page<SocialNotification>> onSuccess, Failed onError) {
    auto arguments = PageArguments(page);
    arguments.insert(arguments.begin(), Join(statuses));
    UserRequest("GetNotifications", std::move(arguments), std::move(onError), [this, statuses, page, onSuccess] {
        return Answer(onSuccess, store_.Notifications(currentNum_, statuses, PageLimit(page), page.cursor));
    });
}

// An empty listener stops the poll. A new one starts from the newest notification id in the
// database, so what arrived earlier is not replayed to it. It may be set before the client is
// initialised, as the poll skips its turn until then.
void LocalSocialService::SetNotificationListener(std::function<void(const SocialNotification&)> listener) {
    listener_ = std::move(listener);
    if (!listener_) {
        notificationPoll_.Stop();
        return;
    }
    try {
        lastNotificationSeen_ = store_.LastNotificationId();
    } catch (const std::exception& error) {
        // The first poll that reaches the database takes the starting point instead.
        engine::Log::Error(std::string("Notification listener: ") + error.what());
        lastNotificationSeen_ = -1;
    }
    notificationPoll_.Start(options_.notificationPollSeconds, [this] { PollNotifications(); });
}

void LocalSocialService::PollNotifications() {
    if (!listener_ || !initialized_) return;
    std::vector<SocialNotification> arrived;
    try {
        // The starting point is still unknown because reading it failed earlier. This turn just
        // takes it and delivers nothing; asking for everything after -1 would hand the listener
        // the user's old notifications as news.
        if (lastNotificationSeen_ < 0) {
            lastNotificationSeen_ = store_.LastNotificationId();
            return;
        }
        arrived = store_.NotificationsAfter(currentNum_, lastNotificationSeen_);
    } catch (const std::exception& error) {
        // lastNotificationSeen_ has not moved, so the next poll asks for the same range again and
        // a failed read loses nothing.
        engine::Log::Error(std::string("Notification listener: ") + error.what());
        return;
    }
    auto recipient = currentNum_;
    for (const auto& notification : arrived) {
        // A listener may switch users or stop listening; what is left belongs to nobody listening then.
        if (!listener_ || currentNum_ != recipient) return;
        // The mark moves before the call, so a notification is not delivered a second time if the
        // listener throws. The listener may also push the mark further by registering again or
        // switching users; the maximum keeps it from falling back, so with the mark at 50, id 43
        // leaves it at 50.
        lastNotificationSeen_ = std::max<std::int64_t>(lastNotificationSeen_, std::stoll(notification.id));
        // The listener may replace or clear listener_ while it runs, which would destroy the
        // function being executed; the local copy keeps it alive until the call returns.
        auto listener = listener_;
        listener(notification);
    }
}

// --- Topics and referrals.

void LocalSocialService::FollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess,
                                      Failed onError) {
    UserRequest("FollowTopics", {Join(topicIds)}, std::move(onError),
                [this, topicIds, onSuccess] { return Answer(onSuccess, store_.Follow(currentNum_, topicIds, true)); });
}

void LocalSocialService::UnfollowTopics(const std::vector<std::string>& topicIds, Received<int> onSuccess,
                                        Failed onError) {
    UserRequest("UnfollowTopics", {Join(topicIds)}, std::move(onError),
                [this, topicIds, onSuccess] { return Answer(onSuccess, store_.Follow(currentNum_, topicIds, false)); });
}

void LocalSocialService::IsFollowingTopics(const std::vector<std::string>& topicIds,
                                           Received<std::map<std::string, bool>> onSuccess, Failed onError) {
    UserRequest("IsFollowingTopics", {Join(topicIds)}, std::move(onError), [this, topicIds, onSuccess] {
        // Passes the test hook's setting along, so whether topics the user does not follow appear
        // with a false flag or are left out is decided by the store.
        return Answer(onSuccess, store_.Following(currentNum_, topicIds, followingAnswersEveryTopic_));
    });
}

void LocalSocialService::GetTopics(const PageRequest& page, Received<Page<Topic>> onSuccess, Failed onError) {
    // Topics are the same for everyone, so no user num is passed, yet the request still fails with
    // 401 on a client that is not initialised.
    UserRequest("GetTopics", PageArguments(page), std::move(onError),
                [this, page, onSuccess] { return Answer(onSuccess, store_.Topics(PageLimit(page), page.cursor)); });
}

void LocalSocialService::GetReferredUsers(const PageRequest& page, Received<Page<SocialUser>> onSuccess,
                                          Failed onError) {
    UserRequest("GetReferredUsers", PageArguments(page), std::move(onError), [this, page, onSuccess] {
        return Answer(onSuccess, store_.Referred(currentNum_, PageLimit(page), page.cursor));
    });
}

// --- The service's own side.

void LocalSocialService::SendSystemNotification(const std::vector<std::string>& userIds,
                                                const NotificationContent& content) {
    // Bypasses Request: it acts during the call, needs no signed-in user, and lets errors reach
    // the caller as exceptions. The sender is the fixed SystemSender instead of the current user.
    db_.Write([&] {
        for (const auto& userId : userIds) store_.Notify(store_.NumOf(userId), SocialStore::SystemSender, content);
    });
}

void LocalSocialService::RecordReferral(const std::string& referrerId, const std::string& referredId) {
    // Also runs at once and throws to its caller. The referrer comes first; swapping the two would
    // credit the invited player with the invitation.
    store_.RecordReferral(store_.NumOf(referrerId), store_.NumOf(referredId));
}

}  // namespace platform
