#pragma once
#include <string_view>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/PersistentSingleton.h"
#include "engine/Event.h"
#include "engine/Guard.h"
#include "platform/socialservice/SocialService.h"
#include "posting/records/UserComment.h"

namespace vellora {

// The game's only gateway to the social service: the current social user, sign-in and sign-up with the
// custom identity of a backend account, the user's profile properties, posts, comments, likes, friends,
// notifications and feedback, and the game's social events. One component for the whole run.
//
// Every operation takes optional callbacks and answers later on the main thread; the caller's success callback
// runs before the gateway raises its own event (except sign-in, which raises `UserLoggedIn` first). The
// composition root gives it the social service (SetService); it connects once it has both started and been given
// one.
// Without a service every request fails.
class GetSocialManager : public PersistentSingleton<GetSocialManager> {
public:
    enum class FeedbackType { FEEDBACK = 0, BUG = 1, FEATURE_REQUEST = 2 };

    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string& message)>;
    using ActivityAction = std::function<void(const platform::Activity&)>;

    // Provider name of the custom identity that ties a social user to a backend account.
    static constexpr const char* getsocial_custom_identity_name = "beamable_id";
    // Configuration key of the identity salt; the value is a secret and is never logged.
    static constexpr const char* IdentitySaltKey = "social.identity_salt";
    static constexpr const char* DefaultIdentitySalt = "Vellora-Social-Identity-1";

    // The registered component; else the first one in the loaded scenes; else a new one on a new object
    // "GetSocialManager", which survives scene loads.
    static constexpr std::string_view TypeName = "GetSocialManager";

    void SetService(std::shared_ptr<platform::SocialService> service);

    // --- The custom identity of a backend account.
    // MD5 of the identity salt followed by the id in decimal, as 32 lower-case hexadecimal digits.
    static std::string GenerateAuthenticationToken(std::int64_t beamableUserId);
    // Provider "beamable_id", the id in decimal and its token.
    static platform::SocialIdentity GenerateUserIdentity(std::int64_t beamableUserId);

    // --- Events, raised on the main thread.
    engine::Event<int> FollowingCountUpdated;
    engine::Event<const platform::Activity&> PostCreated;
    engine::Event<> PostLiked;
    engine::Event<> PostDisliked;
    engine::Event<> CommentPosted;
    engine::Event<> UserLoggedIn;
    engine::Event<> UserSignedUp;

    // --- The current user.
    // The cached current user, else the service's.
    const platform::SocialUser& User() const;
    // The live property maps of the service's current user.
    const platform::SocialProperties& PublicProperties() const;
    const platform::SocialProperties& PrivateProperties() const;
    // True when the service's current user is not anonymous.
    bool IsUserLoggedIn() const;
    // The social service itself, for the queries the social screens send on their own (friends, feeds,
    // search); null while none is installed.
    platform::SocialService* Service() const { return service_.get(); }
    // True once the social service is installed and initialised, so that the screens' own queries may go out.
    bool ServiceReady() const;
    // The value of `property` of the service's current user; empty when absent.
    std::string GetPublicProperty(const std::string& property) const;
    std::string GetPrivateProperty(const std::string& property) const;

    // --- Identity. Sign-in and sign-up send the identity with the proof of the backend session
    // (BeamableManager) when it names the backend's current account; the service refuses any other.
    // Replaces the current user by a new anonymous user.
    void Reset(Action onSuccessAction, ErrorAction onErrorAction);
    // Signs in as the user of `identity`: raises `UserLoggedIn`, then runs `onLoginAction`. When the sign-in
    // fails after the client was reset, the client starts again with a new anonymous user before
    // `onErrorAction` hears of the failure.
    void Login(const platform::SocialIdentity& identity, Action onLoginAction, ErrorAction onErrorAction);
    // Attaches `identity` to the current anonymous user (a signed-in user is replaced by a new anonymous one
    // first), or switches to the user that already owns it; then runs `onSignupAction` and raises
    // `UserSignedUp`.
    void Signup(const platform::SocialIdentity& identity, Action onSignupAction, ErrorAction onErrorAction);

    // --- Profile writes: a success is logged (debug) and cached, a failure logged; callers hear nothing.
    void BatchUpdate(const platform::UserUpdate& update);
    void UpdatePublicProperty(const std::string& key, const std::string& value);
    void UpdatePrivateProperty(const std::string& key, const std::string& value);
    void UpdateUsername(const std::string& newUsername);
    void UpdateAvatar(const std::string& newAvatarId);
    void UpdateBio(const std::string& bio);
    void UpdateFollowersCount(std::uint64_t followersCount);
    // Writes public "level" only when `level` is not negative and above the cached user's stored level.
    void UpdatePlayerLevel(int level);
    // Sends, in one update, only the pairs whose keys the current user does not hold yet (even none).
    void AddOnboardingProperties(const platform::SocialProperties& publicProperties,
                                 const platform::SocialProperties& privateProperties, Action onSuccessAction,
                                 ErrorAction onFailAction);

    // --- Other users. The public property `propertyName` of the user `userId`; empty when absent.
    void GetUserProperty(const std::string& propertyName, const std::string& userId,
                         std::function<void(const std::string&)> onGetAction, ErrorAction onErrorAction);

    // --- Activities and comments.
    void CreatePost(const platform::ActivityContent& content, const platform::PostTarget& target,
                    ActivityAction onSuccessAction, ErrorAction onErrorAction, bool broadcastPostCreation);
    void CommentOnPost(const std::string& postId, const UserComment& comment, ActivityAction onSuccessAction,
                       ErrorAction onErrorAction);
    // The boost: the post's record gets `fakeLikes` = `newLikesCount` and `isBoosted`, all else kept.
    void UpdatePostLikes(const std::string& postId, std::int32_t newLikesCount, ActivityAction onSuccessAction,
                         ErrorAction onErrorAction);
    void PostFeedback(FeedbackType type, const std::string& feedbackString, ActivityAction onSuccessAction,
                      ErrorAction onErrorAction);

    // --- Reactions. Failures pass no message.
    void LikePost(const std::string& postId, Action onSuccessAction, Action onErrorAction);
    void DislikePost(const std::string& postId, Action onSuccessAction, Action onErrorAction);

    // --- Friends. Adding and removing refresh the following count before `onSuccessAction` runs.
    void AddFriend(const std::string& userId, Action onSuccessAction, ErrorAction onErrorAction);
    void RemoveFriend(const std::string& userId, Action onSuccessAction, ErrorAction onErrorAction);
    void IsFriendsWithUser(const std::string& userId, std::function<void(bool)> onSuccessAction,
                           Action onErrorAction);
    void GetUserFriendsCount(const std::string& userId, std::function<void(int)> onSuccessAction,
                             ErrorAction onErrorAction);
    // Stores the current user's friends count, runs `onSuccessAction`, then raises `FollowingCountUpdated`.
    // An answer older than one already stored is not stored (only `onSuccessAction` runs).
    void UpdateFollowingCount(Action onSuccessAction = {}, ErrorAction onErrorAction = {});
    // The cached count; while it is 0 each read also starts a refresh.
    int FollowingCount();

    // --- Notifications.
    // The number of the current user's "unread" notifications.
    void GetNotificationCount(std::function<void(int)> onSuccessAction, ErrorAction onErrorAction);
    // Marks the listed notifications "consumed" (`consumed`) or "read".
    void SetNotificationAsRead(const std::vector<std::string>& notificationId, bool consumed, Action onSuccessAction,
                               ErrorAction onErrorAction);
    // A notification with a "reward" action carrying "credit" and "premiumCredit" when either is not 0.
    void SendNotification(const std::vector<std::string>& userIds, const std::string& notificationContent,
                          Action onSuccessAction, ErrorAction onErrorAction, int credit, int premiumCredit);
    void ToggleNotification(bool showNotification, Action onSuccessAction, ErrorAction onErrorAction);
    void IsNotificationEnabled(std::function<void(bool)> onSuccessAction, ErrorAction onError);

protected:
    void Start() override;

private:
    static constexpr const char* DebugPrefix = "[GetSocialManager] ";

    // `identity` with the backend client's session proof when it names the account the client is signed in as
    // (without one otherwise): the token alone, which anyone can compute from a backend id, proves nothing.
    static platform::SocialIdentity Proven(platform::SocialIdentity identity);
    // Waits for the service's client and has it initialise itself.
    void Connect();
    // Caches the service's current user; with no initialised client the cache is dropped, so that `User`
    // reads the service.
    void CacheCurrentUser();
    // After a failed sign-in: makes sure the client works again (with a new anonymous user when it was reset),
    // refreshes the cache, then tells `onErrorAction`.
    void RecoverFromFailedLogin(const std::string& message, const ErrorAction& onErrorAction);
    void ChangeFriends(bool add, const std::string& userId, Action onSuccessAction, ErrorAction onErrorAction);
    void React(bool like, const std::string& postId, Action onSuccessAction, Action onErrorAction);
    // True, with the error callback answered later, when no service is installed.
    bool NoService(const ErrorAction& onError) const;
    bool NoService(const Action& onError) const;

    // A service callback that passes its answer on to `callback` (when given) while this component lives.
    template <class F>
    auto Relay(F callback) const {
        return engine::Guard(*this, [callback = std::move(callback)](auto&&... args) {
            if (callback) callback(std::forward<decltype(args)>(args)...);
        });
    }

    std::shared_ptr<platform::SocialService> service_;
    bool started_ = false;  // Start has run; a service installed later connects at once
    std::optional<platform::SocialUser> currentUser_;
    int followingCount_ = 0;
    // Count refreshes asked and the newest whose answer is stored.
    std::uint64_t countRequests_ = 0;
    std::uint64_t countStored_ = 0;
};

}  // namespace vellora
