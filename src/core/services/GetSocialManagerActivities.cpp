// Posts, comments, likes, friends, notifications and feedback of the social gateway.
#include <utility>

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "posting/records/UserPost.h"

namespace vellora {

namespace {

// React passes this one name both to add and to remove the reaction, so a removal always matches
// what a like added.
constexpr const char* LikeReaction = "like";

// Picks the topic that PostFeedback posts to: BUG, for example, goes to "bugreport". Changing a
// string here sends later feedback of that type to another topic.
std::string FeedbackTopic(GetSocialManager::FeedbackType type) {
    switch (type) {
        case GetSocialManager::FeedbackType::FEEDBACK: return "feedback";
        case GetSocialManager::FeedbackType::BUG: return "bugreport";
        case GetSocialManager::FeedbackType::FEATURE_REQUEST: return "feature_request";
    }
    // Reached only by a value outside the three enumerators, which a cast can produce.
    return "";
}

}  // namespace

// --- Activities and comments.

void GetSocialManager::CreatePost(const platform::ActivityContent& content, const platform::PostTarget& target,
                                  ActivityAction onSuccessAction, ErrorAction onErrorAction,
                                  bool broadcastPostCreation) {
    // service_ is dereferenced below with no further check, so this test has to come first, here
    // and in the other request methods.
    if (NoService(onErrorAction)) return;
    // The caller's callback runs before the event, so the caller has dealt with the post by the
    // time listeners of PostCreated hear of it. With broadcastPostCreation false the event is not
    // raised.
    auto posted = [this, onSuccessAction, broadcastPostCreation](const platform::Activity& post) {
        if (onSuccessAction) onSuccessAction(post);
        if (broadcastPostCreation) PostCreated.Invoke(post);
    };
    // The answer can arrive after this manager is gone. The lambda uses the captured this, so it
    // must stay wrapped in the guard.
    service_->PostActivity(content, target, engine::Guard(*this, std::move(posted)),
                           engine::Guard(*this, [onErrorAction](const std::string& message) {
                               engine::Log::Error("Failed to post activity, error: " + message);
                               if (onErrorAction) onErrorAction(message);
                           }));
}

// A comment is stored as an activity like a post is: its text is the comment's JSON and its target
// is the post. CommentPosted carries no data, so only the caller's callback receives the new
// activity.
void GetSocialManager::CommentOnPost(const std::string& postId, const UserComment& comment,
                                     ActivityAction onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->PostActivity({comment.ToJsonText()}, platform::PostTarget::CommentOn(postId),
                           engine::Guard(*this, [this, onSuccessAction](const platform::Activity& posted) {
                               if (onSuccessAction) onSuccessAction(posted);
                               CommentPosted.Invoke();
                           }),
                           Relay(onErrorAction));
}

// The likes count sits inside the activity's text, so this reads the activity, edits the decoded
// record and writes it back. Success is reported only after the second request. The count is
// replaced, not added to: a record with fakeLikes 10 and a newLikesCount of 25 ends at 25.
void GetSocialManager::UpdatePostLikes(const std::string& postId, std::int32_t newLikesCount,
                                       ActivityAction onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    // One handler serves the read, the decoding and the write, so the caller gets an error from
    // whichever step fails.
    auto failed = Relay(onErrorAction);
    service_->GetActivity(
        postId,
        engine::Guard(*this, [this, postId, newLikesCount, onSuccessAction,
                              failed](const platform::Activity& activity) {
            auto post = UserPost::FromJsonText(activity.text);
            if (!post) {
                // The text is not a post record, so there is nothing to boost.
                engine::Log::Error("Cannot boost post " + postId + ": " + post.Error());
                // Returning here keeps the update from being sent, so text that could not be
                // decoded is left as it was.
                failed(post.Error());
                return;
            }
            post->fakeLikes = newLikesCount;
            post->isBoosted = true;
            // The update sends the whole record as text, not just the two changed fields.
            service_->UpdateActivity(postId, {post->ToJsonText()},
                                     Relay(onSuccessAction),
                                     failed);
        }),
        failed);
}

// Feedback goes out as the plain string, without a JSON record around it, unlike comments and
// boosted posts.
void GetSocialManager::PostFeedback(FeedbackType type, const std::string& feedbackString,
                                    ActivityAction onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->PostActivity({feedbackString}, platform::PostTarget::ToTopic(FeedbackTopic(type)),
                           Relay(onSuccessAction),
                           Relay(onErrorAction));
}

// --- Reactions.

void GetSocialManager::LikePost(const std::string& postId, Action onSuccessAction, Action onErrorAction) {
    React(true, postId, std::move(onSuccessAction), std::move(onErrorAction));
}

void GetSocialManager::DislikePost(const std::string& postId, Action onSuccessAction, Action onErrorAction) {
    React(false, postId, std::move(onSuccessAction), std::move(onErrorAction));
}

// Does the work of LikePost and DislikePost. A dislike is the removal of the player's like; no
// reaction of its own is stored for it.
void GetSocialManager::React(bool like, const std::string& postId, Action onSuccessAction, Action onErrorAction) {
    if (NoService(onErrorAction)) return;
    // As with posts, the caller's callback comes first, then the one event that matches the
    // direction.
    auto succeeded = engine::Guard(*this, [this, like, onSuccessAction] {
        if (onSuccessAction) onSuccessAction();
        (like ? PostLiked : PostDisliked).Invoke();
    });
    // onErrorAction takes no argument here, so the service's message is kept only in the log.
    auto failed = engine::Guard(*this, [like, onErrorAction](const std::string& message) {
        if (onErrorAction) onErrorAction();
        engine::Log::Error(like ? std::string(DebugPrefix) + "Error liking post: " + message
                                : "Error disliking post: " + message);
    });
    if (like) {
        service_->AddReaction(LikeReaction, postId, succeeded, failed);
    } else {
        service_->RemoveReaction(LikeReaction, postId, succeeded, failed);
    }
}

// --- Friends.

void GetSocialManager::AddFriend(const std::string& userId, Action onSuccessAction, ErrorAction onErrorAction) {
    ChangeFriends(true, userId, std::move(onSuccessAction), std::move(onErrorAction));
}

void GetSocialManager::RemoveFriend(const std::string& userId, Action onSuccessAction, ErrorAction onErrorAction) {
    ChangeFriends(false, userId, std::move(onSuccessAction), std::move(onErrorAction));
}

// Adds or removes one friend, then asks for the friend count again. onSuccessAction is handed on
// to that second request, so the caller hears of success once the count has been answered.
void GetSocialManager::ChangeFriends(bool add, const std::string& userId, Action onSuccessAction,
                                     ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    // The number in the service's answer is ignored; UpdateFollowingCount fetches the count
    // itself. onErrorAction goes along too, so an error can also mean that the friend was changed
    // but the count request failed.
    auto changed = engine::Guard(*this, [this, onSuccessAction, onErrorAction](int) {
        UpdateFollowingCount(onSuccessAction, onErrorAction);
    });
    auto failed = engine::Guard(*this, [add, onErrorAction](const std::string& message) {
        engine::Log::Error(std::string(DebugPrefix) +
                           (add ? "Failed to add user as friend, error: " : "Failed to unfollow users, error: ") +
                           message);
        if (onErrorAction) onErrorAction(message);
    });
    if (add) {
        service_->AddFriends({userId}, changed, failed);
    } else {
        service_->RemoveFriends({userId}, changed, failed);
    }
}

void GetSocialManager::IsFriendsWithUser(const std::string& userId, std::function<void(bool)> onSuccessAction,
                                         Action onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->IsFriend(userId,
                       Relay(onSuccessAction),
                       engine::Guard(*this, [onErrorAction](const std::string& message) {
                           engine::Log::Error(std::string(DebugPrefix) + "Error while checking if friend: " + message);
                           if (onErrorAction) onErrorAction();
                       }));
}

void GetSocialManager::GetUserFriendsCount(const std::string& userId, std::function<void(int)> onSuccessAction,
                                           ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->GetFriendsCount(userId,
                              Relay(onSuccessAction),
                              Relay(onErrorAction));
}

// Refreshes the stored count from the service and raises FollowingCountUpdated when the answer is
// accepted. ChangeFriends and FollowingCount both come through here, so several requests can be
// out at once.
void GetSocialManager::UpdateFollowingCount(Action onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    // Requests are numbered in the order they are sent. If 1 and 2 are out and 2 answers first,
    // countStored_ becomes 2; when 1 arrives, 1 < 2 holds and its count is dropped.
    const auto request = ++countRequests_;
    service_->GetFriendsCount(User().id,
                              engine::Guard(*this, [this, request, onSuccessAction](int count) {
                                  // Answers may come out of order; an older count must not replace a newer one.
                                  if (request < countStored_) {
                                      // The request itself succeeded, so the caller is still told;
                                      // without this a late answer would leave it waiting. The
                                      // event is skipped because the stored count did not change.
                                      if (onSuccessAction) onSuccessAction();
                                      return;
                                  }
                                  countStored_ = request;
                                  // Stored before the callback and the event, so code that reads
                                  // followingCount_ from either sees the new number.
                                  followingCount_ = count;
                                  if (onSuccessAction) onSuccessAction();
                                  FollowingCountUpdated.Invoke(count);
                              }),
                              Relay(onErrorAction));
}

// Returns the stored number at once, without waiting for the request it may start. Zero means both
// "not fetched yet" and "no friends", so each call asks again while it is zero. A caller that
// needs the fresh number listens to FollowingCountUpdated.
int GetSocialManager::FollowingCount() {
    if (followingCount_ == 0) UpdateFollowingCount();
    return followingCount_;
}

// --- Notifications.

void GetSocialManager::GetNotificationCount(std::function<void(int)> onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    // Only notifications with the status "unread" are counted, so those that SetNotificationAsRead
    // has marked drop out.
    service_->CountNotifications({"unread"},
                                 Relay(onSuccessAction),
                                 Relay(onErrorAction));
}

void GetSocialManager::SetNotificationAsRead(const std::vector<std::string>& notificationId, bool consumed,
                                             Action onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    // One request sets the same status on the whole list: "consumed" or "read", never both.
    service_->SetNotificationStatus(consumed ? "consumed" : "read", notificationId,
                                    Relay(onSuccessAction),
                                    Relay(onErrorAction));
}

void GetSocialManager::SendNotification(const std::vector<std::string>& userIds,
                                        const std::string& notificationContent, Action onSuccessAction,
                                        ErrorAction onErrorAction, int credit, int premiumCredit) {
    if (NoService(onErrorAction)) return;
    platform::NotificationContent content{notificationContent, std::nullopt};
    // A reward is attached when either amount is not zero, and then both are sent as text: credit
    // 50 and premiumCredit 0 give "50" and "0". With both zero the notification has no action.
    if (credit != 0 || premiumCredit != 0) {
        content.action = platform::NotificationAction{
            "reward", {{"credit", std::to_string(credit)}, {"premiumCredit", std::to_string(premiumCredit)}}};
    }
    service_->SendNotification(userIds, content,
                               Relay(onSuccessAction),
                               Relay(onErrorAction));
}

void GetSocialManager::ToggleNotification(bool showNotification, Action onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->SetPushNotificationsEnabled(showNotification,
                                          Relay(onSuccessAction),
                                          Relay(onErrorAction));
}

void GetSocialManager::IsNotificationEnabled(std::function<void(bool)> onSuccessAction, ErrorAction onError) {
    if (NoService(onError)) return;
    service_->GetPushNotificationsEnabled(Relay(onSuccessAction),
                                          Relay(onError));
}

}  // namespace vellora
