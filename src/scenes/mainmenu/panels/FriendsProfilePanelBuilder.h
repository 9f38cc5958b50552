#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// Another player's profile (view "FriendsProfilePanel"): a page with the header ("Content/Profile": "Avatar",
// "Info/Name", "Info/Bio"), the counts ("Content/Counts/{Posts,Followers,Following}/Count"), the friend buttons
// ("Content/Buttons/AddFriend", "Content/Buttons/Unfriend") and the player's posts ("Content/Posts": the post
// grid) or, for a player without any, "Content/NoPosts". Its ViewUserProfile sits on the page.
class FriendsProfilePanelBuilder {
public:
    static constexpr float AvatarSize = 88.0f;
    static constexpr const char* NoPostsText = "No posts yet";

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // The picture and message of a grid with no posts, under `parent` as "NoPosts" (hidden).
    static engine::Node& BuildNoPosts(engine::Node& parent, const std::string& text);
};

}  // namespace vellora
