#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class VLNavigationSystem;

// The player's own home panel (view "HomeScreenPanel", also "ProfilePanel"): a page with its title, the
// notifications and friends buttons in its header, the "Edit Profile" button, the three tabs
// ("Content/Tabs/{Posts,Tagged,Stats}", each with its "Icon" and "Indicator") and their contents: the posts tab
// ("Content/Gallery") holds the grid of the player's posts ("Gallery/Posts") or the no-posts message
// ("Gallery/NoPosts"). Its HomeScreenPanelManager sits on the page.
class HomeScreenPanelBuilder {
public:
    static constexpr float TabIconSize = 36.0f;
    static constexpr const char* NoPostsText = "You have not posted yet. Play a game and share your first post!";

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
