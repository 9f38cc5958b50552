#pragma once
#include <vector>

#include "shell/navigation/VLNavigationSystem.h"

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class TopBarManager;

// The social bar under the header of the feed, home, friends-list and profile screens: the coins and the
// money, then the user search, the friends list and the notifications with the unread badge.
class TopBarManagerBuilder {
public:
    using PanelType = VLNavigationSystem::PanelType;

    // The screens that carry the bar.
    static constexpr PanelType Screens[] = {PanelType::UserFeedPanel, PanelType::ProfilePanel,
                                            PanelType::FriendsListPanel, PanelType::FriendsProfilePanel};

    // One bar on each of `Screens` among `panels` (indexed by panel; null entries are skipped).
    static void BuildBars(const std::vector<engine::Node*>& panels, VLNavigationSystem& navigation);
    // The bar "SocialTopBar" right under the header of `page`; its notifications button leaves `screen` as the
    // place the notifications' back returns to.
    static TopBarManager& Build(engine::Node& page, PanelType screen, VLNavigationSystem& navigation);
};

}  // namespace vellora
