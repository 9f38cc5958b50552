#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The friends list (view "FriendsListPanel"): the "Content/InviteFriends" button, then the player's friends
// ("Content/Friends/List", rows as in the user search).
class FriendsListPanelBuilder {
public:
    static constexpr const char* Title = "Friends";
    static constexpr const char* InviteText = "Invite Friends";

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
