/*
 * Builds the friends list page: a back button, an invite button and the scrolling list of friends.
 * The list's rows belong to an adapter on the page, which FriendsListPanelManager is then given to
 * work with.
 */
#include "scenes/mainmenu/panels/FriendsListPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/SearchFriendPanelBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/friends/FriendsListPanelManager.h"
#include "social/friends/FriendsListScrollViewAdapter.h"
#include "social/invites/InviteManager.h"

namespace vellora {

engine::Node& FriendsListPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                             VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    engine::Button& invite = UiFactory::Button(page.content.AddChild("InviteFriends"), ButtonKind::Primary, InviteText,
                                               "IconFriends");
    // The InviteManager is looked up at each press, so it need not exist when the page is built;
    // without one the press does nothing.
    invite.onClick.AddListener([] {
        if (InviteManager* invites = InviteManager::Instance.Get()) invites->Display();
    });
    // The adapter has to come before the list, because BuildUserList works on its rows member.
    auto& adapter = page.node.AddComponent<FriendsListScrollViewAdapter>();
    engine::Node& friends = page.content.AddChild("Friends");
    UiFactory::Flexible(friends, 1.0f, 1.0f);
    SearchFriendPanelBuilder::BuildUserList(friends, adapter.rows);
    page.node.AddComponent<FriendsListPanelManager>().scrollViewAdapter = &adapter;
    return page.node;
}

}  // namespace vellora
