/*
 * Builds the player's own profile page: the profile block and edit button on top, then a row of
 * three tabs and one content node for each. The HomeScreenPanelManager on the page gets pointers
 * to the tab icons, indicators and contents, and the tab clicks call its methods. The page is left
 * with the posts tab open, so its icon, indicator and content must agree here, before any click.
 */
#include "scenes/mainmenu/panels/HomeScreenPanelBuilder.h"

#include <functional>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/PanelViewsBuilder.h"
#include "scenes/mainmenu/VLProfileManagerBuilder.h"
#include "scenes/mainmenu/panels/EditProfilePanelBuilder.h"
#include "scenes/mainmenu/panels/FriendsProfilePanelBuilder.h"
#include "scenes/mainmenu/panels/UserPostScrollViewBuilder.h"
#include "social/profile/HomeScreenPanelManager.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// The two parts of a tab that change when it is selected. They are references, so the icon and
// indicator can still be altered through a const Tab.
struct Tab {
    engine::Image& icon;
    engine::Node& indicator;
};

// The action is a pointer to a manager method, copied into the listener and called on the manager,
// which therefore has to be on the page before the tabs are added. Each tab is made in its
// unselected look: inactive colour, hidden indicator.
Tab AddTab(engine::Node& tabs, const std::string& name, const std::string& icon, HomeScreenPanelManager& manager,
           void (HomeScreenPanelManager::*action)()) {
    engine::Node& tab = tabs.AddChild(name);
    UiFactory::Flexible(tab, 1.0f, -1.0f);
    UiFactory::Column(tab, Look().spacing.small).SetChildAlignment(engine::Alignment::UpperCenter);
    UiFactory::HitArea(tab);
    tab.AddComponent<engine::Button>().onClick.AddListener(
        engine::Guard(manager, [&manager, action] { (manager.*action)(); }));
    engine::Image& image = UiFactory::Icon(tab, "Icon", icon, HomeScreenPanelBuilder::TabIconSize);
    image.SetColor(HomeScreenPanelManager::InactiveColor);
    engine::Node& indicator = tab.AddChild("Indicator");
    // The bar takes no raycasts, so it does not catch touches meant for the tab around it.
    UiFactory::Box(indicator, HomeScreenPanelManager::ActiveColor).SetRaycastTarget(false);
    UiFactory::Sized(indicator, -1.0f, 4.0f);
    indicator.SetActive(false);
    return {image, indicator};
}

engine::Node& TabContent(engine::Node& content, const std::string& name) {
    engine::Node& node = content.AddChild(name);
    UiFactory::Flexible(node, 1.0f, 1.0f);
    UiFactory::Column(node, Look().spacing.medium);
    return node;
}

}  // namespace

engine::Node& HomeScreenPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                      VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, PanelViewsBuilder::Title(name), false);
    VLProfileManagerBuilder::Build(page.content);
    EditProfilePanelBuilder::AddEditButton(page.content, navigation);
    auto& manager = page.node.AddComponent<HomeScreenPanelManager>();
    manager.playerData = &GameDataAssets::PlayerData();

    engine::Node& tabs = page.content.AddChild("Tabs");
    UiFactory::Row(tabs, Look().spacing.small);
    const Tab posts = AddTab(tabs, "Posts", "IconTabPosts", manager, &HomeScreenPanelManager::OpenGalleryView);
    const Tab tagged = AddTab(tabs, "Tagged", "IconTabTagged", manager, &HomeScreenPanelManager::OpenTagedPost);
    const Tab stats = AddTab(tabs, "Stats", "IconTabStats", manager, &HomeScreenPanelManager::OpenStats);
    manager.postsButtonImage = &posts.icon;
    manager.galleryViewIndicator = &posts.indicator;
    manager.tagsButtonImage = &tagged.icon;
    manager.tagedPostViewIndicator = &tagged.indicator;
    manager.statsButtonImage = &stats.icon;
    manager.statsViewIndicator = &stats.indicator;
    // AddTab left all three tabs unselected, so the posts tab is marked here to match the gallery,
    // the only content node not hidden below.
    posts.icon.SetColor(HomeScreenPanelManager::ActiveColor);
    posts.indicator.SetActive(true);

    engine::Node& gallery = TabContent(page.content, "Gallery");
    engine::Node& grid = gallery.AddChild("Posts");
    UiFactory::Flexible(grid, 1.0f, 1.0f);
    manager.userPostAdapter = &UserPostScrollViewBuilder::Build(grid);
    manager.postsContainer = &grid;
    // The message lies inside the gallery next to the grid, so it disappears with the gallery when
    // another tab is opened.
    manager.noPostsMessage = &FriendsProfilePanelBuilder::BuildNoPosts(gallery, NoPostsText);
    manager.galleryViewParent = &gallery;
    engine::Node& taggedContent = TabContent(page.content, "TaggedPosts");
    // The contents share one page column, so the two that are not open must start inactive or they
    // would take space beside the gallery.
    taggedContent.SetActive(false);
    manager.tagedPostParent = &taggedContent;
    engine::Node& statsContent = TabContent(page.content, "Statistics");
    statsContent.SetActive(false);
    manager.statsParent = &statsContent;
    return page.node;
}

}  // namespace vellora
