#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

// One user row: name, icon, the add-friend or unfollow button and the buttons that open the user's profile.
// A row is recycled from user to user, so whatever answers for an earlier user is dropped.
class SearchFriendsProfileManager : public engine::Component {
public:
    static constexpr const char* AddFriendLabel = "Add Friend";
    static constexpr const char* AddingLabel = "Adding...";
    static constexpr const char* UnfollowLabel = "Unfollow";
    static constexpr const char* UnfriendingLabel = "Unfriending...";

    engine::Ref<engine::Text> usernameText;
    engine::Ref<engine::Button> followButton;
    engine::Ref<engine::Button> unfollowButton;
    engine::Ref<engine::Image> userImage;
    std::vector<engine::Ref<engine::Button>> viewProfileButtons;
    engine::Ref<engine::Text> followButtonText;
    engine::Ref<engine::Text> unfollowButtonText;

    // Fills the row. `assumeAsFriend` true shows the unfollow button, false the add-friend button, and without
    // it the service is asked. The current user's own row is left as it is.
    void InitProfile(const std::string& username, const std::string& avatar, const std::string& userId,
                     std::optional<bool> assumeAsFriend);
    void FollowUser();
    void UnfollowUser();

    const std::string& UserId() const { return _userId; }

protected:
    // Each row binds its own friend buttons: a row is a copy of a template.
    void Awake() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetupProfileData(const std::string& userId, std::optional<bool> assumeAsFriend);
    // Both friend buttons idle: their labels back, interactable.
    void ResetButtons();
    void ShowFriendButton(bool isFriend);
    // A callback that runs only while this row lives and still shows the user it was made for.
    template <class F>
    auto ForThisUser(F callback);

    std::string _userId;
};

}  // namespace vellora
