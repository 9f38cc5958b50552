#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The feed panel: under the header, "Posts" (the list "Posts/List" of post cards, pulled at the top to reload)
// and "NoPosts" (the empty feed: a picture, a line and "FindFriendsButton", which opens the user search).
class UserFeedPanelBuilder {
public:
    static constexpr const char* Title = "Feed";
    static constexpr const char* EmptyText = "No posts yet. Add friends to see what they post!";
    static constexpr const char* FindFriendsText = "Find Friends";

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
