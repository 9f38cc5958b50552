/*
 * Builds one node for each panel the navigation knows, then the bars, then the drawers, links the
 * panels that work together and registers them all as views. The vector of nodes is the shared
 * state: its index is the panel's PanelType value, and the same index picks the view name from
 * PanelName. Order matters twice. Nodes made later lie over earlier ones, so panels come before
 * bars and bars before drawers; and links between panels wait until both ends exist. A panel type
 * with no builder of its own gets a "coming soon" page.
 */
#include "scenes/mainmenu/PanelViewsBuilder.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "minigames/travel/TravelPanelManager.h"
#include "minigames/meme/PhotoSelectionPanelManager.h"
#include "minigames/meme/TopicPanelManager.h"
#include "platform/views/Views.h"
#include "scenes/boot/GameDataAssets.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "scenes/common/PopupTemplatesBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/BarViewsBuilder.h"
#include "scenes/mainmenu/StatsPanelManagerBuilder.h"
#include "scenes/mainmenu/VLPlayerStatsManagerBuilder.h"
#include "scenes/mainmenu/panels/AddCommentPanelBuilder.h"
#include "scenes/mainmenu/panels/BestShotPanelBuilder.h"
#include "scenes/mainmenu/panels/FollowTopicsPanelBuilder.h"
#include "scenes/mainmenu/panels/LeaderboardPanelBuilder.h"
#include "social/bestshots/BestShotPanelManager.h"
#include "social/leaderboard/LeaderBoardManager.h"
#include "scenes/mainmenu/panels/ChangeAvatarPanelBuilder.h"
#include "scenes/mainmenu/panels/DressupPanelBuilder.h"
#include "scenes/mainmenu/panels/EditProfilePanelBuilder.h"
#include "scenes/mainmenu/panels/FoodGamePanelBuilder.h"
#include "scenes/mainmenu/panels/FeedSinglePostPanelBuilder.h"
#include "scenes/mainmenu/panels/BugReportPanelBuilder.h"
#include "scenes/mainmenu/panels/FeaturePanelBuilder.h"
#include "scenes/mainmenu/panels/FeedbackPanelBuilder.h"
#include "scenes/mainmenu/panels/NotificationPanelBuilder.h"
#include "scenes/mainmenu/TopBarManagerBuilder.h"
#include "social/notifications/NotificationPanelManager.h"
#include "scenes/mainmenu/panels/PostCommentsPanelBuilder.h"
#include "scenes/mainmenu/panels/UserFeedPanelBuilder.h"
#include "social/feed/FeedPostManager.h"
#include "social/post/PostCommentsPanelManager.h"
#include "scenes/mainmenu/panels/SelectCountryPanelBuilder.h"
#include "scenes/mainmenu/panels/TransitionAnimationsPanelBuilder.h"
#include "scenes/mainmenu/panels/FriendsProfilePanelBuilder.h"
#include "scenes/mainmenu/panels/FriendsListPanelBuilder.h"
#include "scenes/mainmenu/panels/SearchFriendPanelBuilder.h"
#include "scenes/mainmenu/panels/HomeScreenPanelBuilder.h"
#include "scenes/mainmenu/panels/SettingsPanelBuilder.h"
#include "scenes/mainmenu/panels/ShopPanelBuilder.h"
#include "scenes/mainmenu/panels/TemplateSelectionPanelBuilder.h"
#include "scenes/mainmenu/panels/TopicPanelBuilder.h"
#include "scenes/mainmenu/panels/UploadImagePanelBuilder.h"
#include "scenes/mainmenu/panels/UploadedImagePanelBuilder.h"
#include "scenes/mainmenu/panels/UploadPanelBuilder.h"
#include "scenes/mainmenu/panels/UsernameAndBioDrawerPanelBuilder.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/settings/VLSettingsManager.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// Panels that other screens also reach under a second view name: the reward screen hides the home panel as
// "ProfilePanel", and going back from a single post shows the feed list as "UserFeedPanel".
constexpr struct {
    // The panel's value is used as an index into the nodes, so the second name leads to the very
    // same node and no second panel is built.
    PanelType panel;
    const char* name;
} SecondNames[] = {
    {PanelType::ProfilePanel, "ProfilePanel"},
    {PanelType::UserFeedPanel, "UserFeedPanel"},
};

// The panel types are turned into plain numbers here because the loop below counts over the names
// and compares its counter with them.
constexpr int Home = static_cast<int>(PanelType::ProfilePanel);
constexpr int Settings = static_cast<int>(PanelType::SettingsPanel);
constexpr int Compose = static_cast<int>(PanelType::UploadImagePanel);
constexpr int Hub = static_cast<int>(PanelType::UploadPanel);
constexpr int EditProfile = static_cast<int>(PanelType::EditProfilePanel);
constexpr int ChangeAvatar = static_cast<int>(PanelType::ChangeAvatarPanel);
constexpr int TopBar = static_cast<int>(PanelType::TopPanel);
constexpr int BottomBar = static_cast<int>(PanelType::BottomPanel);

}  // namespace

// Expects PanelName to have an entry for each PanelType value used here, in the order of the
// enumeration: the bars, the food, topic and country panels and the second names are reached by
// index without a check, and the returned reference needs the settings panel to have been built.
// The navigation must already be in place, and the story manager on its node if the compose panel
// is to receive one.
VLSettingsManager& PanelViewsBuilder::Build(engine::Node& screen, VLNavigationSystem& navigation) {
    platform::Views& views = platform::Views::Current();
    const auto& names = navigation.PanelName;
    const int count = static_cast<int>(names.size());
    VLSettingsManager* settings = nullptr;
    // These managers are remembered during the loop because the links are made after it, when both
    // ends exist. One whose panel is not in the names stays null, and the links that need it are
    // skipped.
    UploadImagePanelManager* compose = nullptr;
    UploadPanelManager* hub = nullptr;
    TopicPanelManager* topics = nullptr;
    PhotoSelectionPanelManager* templates = nullptr;
    TravelPanelManager* travelMap = nullptr;
    TravelAnimationManager* journey = nullptr;
    FeedPostManager* singlePost = nullptr;
    PostCommentsPanelManager* postComments = nullptr;
    // One entry for each name, null until its panel is built. By the time the views are
    // registered, each entry must be filled.
    std::vector<engine::Node*> nodes(names.size(), nullptr);

    for (int i = 0; i < count; ++i) {
        // The bars are left out here and built after the loop, so that they lie over all the
        // panels. Until then their two entries stay null.
        if (i == TopBar || i == BottomBar) continue;
        if (i == Settings) {
            // Builders differ in what they return: some give the panel's node, others its manager,
            // from which the node is taken. The settings manager is kept as well, since it is this
            // method's result.
            settings = &SettingsPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &settings->GetNode();
        } else if (i == Compose) {
            compose = &UploadImagePanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &compose->GetNode();
        } else if (i == Hub) {
            hub = &UploadPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &hub->GetNode();
        } else if (i == EditProfile) {
            nodes[i] = &EditProfilePanelBuilder::Build(screen, names[i], navigation);
        } else if (i == ChangeAvatar) {
            nodes[i] = &ChangeAvatarPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::UploadedImagePanel)) {
            nodes[i] = &UploadedImagePanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::ShopPanel)) {
            nodes[i] = &ShopPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::DressupPanel)) {
            nodes[i] = &DressupPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::FoodGamePanel)) {
            nodes[i] = &FoodGamePanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::TopicPanel)) {
            topics = &TopicPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &topics->GetNode();
        } else if (i == static_cast<int>(PanelType::TemplateSelectionPanel)) {
            templates = &TemplateSelectionPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &templates->GetNode();
        } else if (i == static_cast<int>(PanelType::SelectCountryPanel)) {
            travelMap = &SelectCountryPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &travelMap->GetNode();
        } else if (i == static_cast<int>(PanelType::TransitionAnimationsPanel)) {
            journey = &TransitionAnimationsPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &journey->GetNode();
        } else if (i == Home) {
            nodes[i] = &HomeScreenPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::FriendsProfilePanel)) {
            nodes[i] = &FriendsProfilePanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::SearchFriendPanel)) {
            nodes[i] = &SearchFriendPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::FriendsListPanel)) {
            nodes[i] = &FriendsListPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::UserFeedPanel)) {
            nodes[i] = &UserFeedPanelBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::FeedSinglePostPanel)) {
            singlePost = &FeedSinglePostPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &singlePost->GetNode();
        } else if (i == static_cast<int>(PanelType::NotificationPanel)) {
            nodes[i] = &NotificationPanelBuilder::Build(screen, names[i]).GetNode();
        } else if (i == static_cast<int>(PanelType::PostCommentsPanel)) {
            postComments = &PostCommentsPanelBuilder::Build(screen, names[i], navigation);
            nodes[i] = &postComments->GetNode();
        } else if (i == static_cast<int>(PanelType::StatsPanel)) {
            nodes[i] = &VLPlayerStatsManagerBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::GameStatsPanel)) {
            nodes[i] = &StatsPanelManagerBuilder::Build(screen, names[i], navigation);
        } else if (i == static_cast<int>(PanelType::BestShotPanel)) {
            nodes[i] = &BestShotPanelBuilder::Build(screen, names[i]).GetNode();
        } else if (i == static_cast<int>(PanelType::LeaderboardPanel)) {
            nodes[i] = &LeaderboardPanelBuilder::Build(screen, names[i], navigation).GetNode();
        } else if (i == static_cast<int>(PanelType::FeedbackPanel)) {
            nodes[i] = &FeedbackPanelBuilder::Build(screen, names[i]).GetNode();
        } else if (i == static_cast<int>(PanelType::BugReportPanel)) {
            nodes[i] = &BugReportPanelBuilder::Build(screen, names[i]).GetNode();
        } else if (i == static_cast<int>(PanelType::FeaturePanel)) {
            nodes[i] = &FeaturePanelBuilder::Build(screen, names[i]).GetNode();
        } else {
            // A new PanelType value with a name but no branch above ends up here, so navigating to
            // it shows a page with a way back instead of failing on a null node.
            nodes[i] = &BuildPlaceholder(screen, names[i], navigation);
        }
        // The home panel is the one shown at the start; the rest are built active or not as their
        // builders please and are hidden here.
        nodes[i]->SetActive(i == Home);
    }
    // Runs while the entries of the two bars are still null, so what it does with the nodes can
    // concern the panels alone.
    TopBarManagerBuilder::BuildBars(nodes, navigation);
    // The top bar shows only while the player's numbers change.
    nodes[TopBar] = &BarViewsBuilder::BuildTopBar(screen, names[TopBar]);
    nodes[TopBar]->SetActive(false);
    // Made after the top bar, so it lies over it where the two overlap.
    nodes[BottomBar] = &BarViewsBuilder::BuildBottomBar(screen, names[BottomBar], navigation);
    // Has to wait for the bottom bar, whose buttons component is taken from the node just built.
    // The component is dereferenced at once, so the bar's builder must have put it on that very
    // node.
    if (hub) UploadPanelBuilder::Connect(*hub, *nodes[BottomBar]->GetComponent<VLBottomButtons>());
    if (hub) {
        // The three game panels are passed as nodes, found by their PanelType, so no matter which
        // of them was built first, all exist by now.
        UploadPanelBuilder::BuildMusic(*hub, *nodes[static_cast<int>(PanelType::FoodGamePanel)],
                                       *nodes[static_cast<int>(PanelType::TopicPanel)],
                                       *nodes[static_cast<int>(PanelType::SelectCountryPanel)]);
    }
    // Receives the complete list, both bars included, which is why it does not stand next to the
    // other bar call above.
    StatsPanelManagerBuilder::Connect(screen, navigation, nodes);
    // The shade behind the drawers, and the comment drawer over it, lie over the bars.
    UsernameAndBioDrawerPanelBuilder::BuildShade(screen);
    // The drawer is kept by reference, because the compose panel and the single post share this
    // one instance and it is registered as a view further down.
    CommentsDrawerPanelManager& drawer = AddCommentPanelBuilder::Build(screen);
    FollowTopicsPanelBuilder::Build(screen);
    if (compose) {
        // The story manager is looked up on the navigation's node, so BuildStories has to run
        // before the panels. In the other order the compose panel would be left with a null
        // pointer here.
        compose->commentsDrawer = &drawer;
        // A dress-up post's captions are those of the story on screen.
        compose->StoryManager = navigation.GetNode().GetComponent<VLStoryManager>();
        compose->dressDescriptions = &GameDataAssets::DressCaptions();
        DressupPanelBuilder::Connect(navigation, *compose);
        FoodGamePanelBuilder::Connect(navigation, *compose);
        // Each link is made when all its ends were built. The meme flow needs four managers: the
        // topics, the templates, the compose panel and the upload hub.
        if (topics && templates && hub) TopicPanelBuilder::Connect(*topics, *templates, *compose, *hub);
        // The travel flow runs from the map over the journey to the compose panel, so it needs all
        // three.
        if (travelMap && journey) SelectCountryPanelBuilder::Connect(navigation, *travelMap, *journey, *compose);
    }
    // Stands outside the compose block, as the single post needs the comments panel and the drawer
    // but not the compose panel.
    if (singlePost && postComments) FeedSinglePostPanelBuilder::Connect(*singlePost, *postComments, drawer);
    // The drawer has no entry in the nodes, so the loop below would miss it.
    views.Register(navigation.Category, CommentsDrawerPanelManager::ViewName, drawer.GetNode());

    // Registered in one pass at the end, when the bars have filled the last two entries. Each
    // entry is dereferenced here, so a null one left behind would crash.
    for (int i = 0; i < count; ++i) views.Register(navigation.Category, names[i], *nodes[i]);
    for (const auto& second : SecondNames) {
        views.Register(navigation.Category, second.name, *nodes[static_cast<int>(second.panel)]);
    }
    // The scene builder passes this manager on to the services, whose rating prompt uses it.
    return *settings;
}

engine::Node& PanelViewsBuilder::BuildPlaceholder(engine::Node& screen, const std::string& viewName,
                                                  VLNavigationSystem& navigation) {
    // The page is asked for a back button, which the next line relies on without a check. Its
    // heading is worked out from the view name, so a placeholder needs no text of its own.
    UiFactory::PageParts page = UiFactory::Page(screen, viewName, Title(viewName), true);
    // The lambda refers to the navigation, not to the page, so the guard is bound to the
    // navigation.
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    UiFactory::EmptyState(page.content, PopupTemplatesBuilder::ComingSoonText);
    return page.node;
}

std::string PanelViewsBuilder::Title(const std::string& viewName) {
    constexpr std::string_view suffix = "Panel";
    std::string_view name = viewName;
    // The size check keeps a view named just "Panel" from ending up with an empty title.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.remove_suffix(suffix.size());
    std::string title;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold,
        // hence the conversion to unsigned.
        const auto c = static_cast<unsigned char>(name[i]);
        // A space goes in where a capital follows a small letter. "BugReportPanel" loses its
        // ending and becomes "Bug Report", while a run of capitals stays together, so "VLStats" is
        // left as it is. A capital after a digit gets no space either.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) title += ' ';
        title += name[i];
    }
    return title;
}

}  // namespace vellora
