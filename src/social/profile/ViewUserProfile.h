#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/profile/UserPostScrollViewAdapter.h"

namespace engine {
class Node;
}

namespace vellora {

// Another player's profile (panel "FriendsProfilePanel"): avatar icon, name, bio, follower, following and post
// counts, the add-friend or unfriend button and the grid of the player's posts, all from the social service.
// Asked for the player's own profile, it shows the own home panel instead.
//
// Everything from the service is another player's data: names and bios are escaped before they enter rich
// text, and counts and icon numbers are checked. Answers that come back after another profile was opened belong
// to the one before and are dropped. Whether the posts or the no-posts panel shows is decided by the grid's
// answer alone.
class ViewUserProfile : public engine::Component {
public:
    static constexpr const char* DefaultBio = "Mysterious User!";
    static constexpr const char* AddFriendLabel = "Add Friend";
    static constexpr const char* UnfriendLabel = "Unfriend";

    // The screen; set when it is made.
    static inline engine::Ref<ViewUserProfile> Instance;

    ViewUserProfile() { Instance = this; }

    engine::Ref<engine::Image> userImage;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::Text> userFollowing;
    engine::Ref<engine::Text> userFollowers;
    engine::Ref<engine::Text> userBio;
    engine::Ref<engine::Text> userPostCount;
    engine::Ref<engine::Button> followButton;
    engine::Ref<engine::Button> unfollowButton;
    // The profile icons by number, as art files (the avatar icon table).
    std::vector<std::string> avatarSprite;
    engine::Ref<UserPostScrollViewAdapter> userPostAdapter;
    engine::Ref<engine::Node> noPostsPanel;
    engine::Ref<engine::Node> userPostPanel;

    // The profile of a user record at hand; `internalCall` reloads the user already shown.
    void InitUserProfile(const platform::SocialUser& user, bool internalCall);
    // The profile of a user known by id only.
    void InitUserProfile(const std::string& id);

    void FollowUser();
    void UnfollowUser();

    const std::string& ShownUserId() const { return _userId; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsCurrentUser(const std::string& id);
    void ShowOwnProfile();
    // Begins loading another profile: clears the header and shows the panel with the grid loading.
    void BeginLoad();
    void LoadProfileData(const std::string& userid);
    void LoadProfileData(const platform::SocialUser& user);
    void ShowPanel();
    void ClearProfile();
    void GetFollowingCount();
    void SetupFollowButton();
    void OnPostsLoadComplete(bool userHasPosts);
    // A callback that runs only while this screen lives and still shows the profile it was made for.
    template <class F>
    auto ForThisProfile(F callback);

    engine::Ref<engine::Text> _followButtonText;
    engine::Ref<engine::Text> _unfollowButtonText;
    std::string _userId;
    int _userFollowerCount = 0;
    int _userFollowingCount = 0;
    bool _loadingProfile = false;
    // Which profile load the screen is on.
    std::uint64_t _load = 0;
    engine::Subscription postsLoaded_;
};

}  // namespace vellora
