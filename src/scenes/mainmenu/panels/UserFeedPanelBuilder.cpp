/*
 * Builds the feed page: a list of post cards and, in the same content area, a panel for the empty
 * feed. FeedLoader and FeedScrollViewAdapter both sit on the page node; the loader holds the
 * adapter, and the adapter holds the list. Both content panels are handed to the loader, with the
 * posts active and the empty one off at the start. The adapter gets its list only after the row
 * template and the list are made, so it must not be used before Build is done.
 */
#include "scenes/mainmenu/panels/UserFeedPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/FollowTopicsPanelBuilder.h"
#include "scenes/mainmenu/panels/PostCardBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/feed/FeedItemViewsHolder.h"
#include "social/feed/FeedLoader.h"
#include "social/feed/FeedScrollViewAdapter.h"
#include "social/feed/PostCardManager.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

}  // namespace

engine::Node& UserFeedPanelBuilder::Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, false);
    FollowTopicsPanelBuilder::AddTopicsButton(page.header.node);
    auto& adapter = page.node.AddComponent<FeedScrollViewAdapter>();
    adapter.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
    auto& loader = page.node.AddComponent<FeedLoader>();
    loader.playerData = &GameDataAssets::PlayerData();
    loader.navigationSystem = &navigation;
    loader.feedAdapter = &adapter;
    loader.feedWelcomeTutorial = GameDataAssets::FeedWelcomeTutorial();

    engine::Node& posts = page.content.AddChild("Posts");
    UiFactory::Flexible(posts, 1.0f, 1.0f);
    loader.postsContainerPanel = &posts;
    engine::Node& listNode = UiFactory::Fill(posts, "List");
    // The template for the list's rows. It is completed with its holder and card and switched off
    // before the list receives it.
    engine::Node& row = listNode.AddChild("Row");
    row.AddComponent<FeedItemViewsHolder>();
    // The card takes the whole row.
    engine::RectTransform& card = PostCardBuilder::Build(row, true).GetNode().Rect();
    // With anchors from 0 to 1 and a sizeDelta of zero the card is exactly as large as its row: a
    // row 600 wide gives 600 * (1 - 0) + 0 = 600. This replaces the size the card had from its
    // builder.
    card.anchorMin = {0.0f, 0.0f};
    card.anchorMax = {1.0f, 1.0f};
    card.pivot = {0.5f, 0.5f};
    card.anchoredPosition = {};
    card.sizeDelta = {};
    row.SetActive(false);
    platform::ScrollListShape shape;
    // Taken from the card's builder, so the rows follow when the card's height changes.
    shape.itemHeight = PostCardBuilder::Height;
    shape.spacing = {0.0f, Look().spacing.medium};
    shape.padding = engine::Padding::All(Look().spacing.small);
    auto& list = platform::ScrollList::Add(listNode, row, shape);
    // Anchored to the middle of the list's top edge and moved 48 down from it, where a pull at the
    // top uncovers it.
    engine::Node& refreshing = UiFactory::Pinned(listNode, "Refreshing", {0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -48.0f});
    UiFactory::Picture(refreshing, "LoadingCover");
    refreshing.SetActive(false);
    // No second indicator is given: this list shows one for the pull at the top only.
    list.Pull().SetIndicators(&refreshing, nullptr);
    adapter.list = &list;

    engine::Node& empty = page.content.AddChild("NoPosts");
    UiFactory::Column(empty, Look().spacing.medium, engine::Padding::All(Look().panel.padding));
    UiFactory::Icon(empty, "Picture", "EmptyFeedPicture", Look().panel.emptySize);
    UiFactory::Label(empty.AddChild("Message"), EmptyText, TextStyle::Body, Look().panel.textColor);
    engine::Button& find = UiFactory::Button(empty.AddChild("FindFriendsButton"), ButtonKind::Primary, FindFriendsText,
                                             "IconFriends");
    find.onClick.AddListener(engine::Guard(loader, [&loader] { loader.SearchForFriends(); }));
    empty.SetActive(false);
    loader.noPostsFoundPanel = &empty;
    return page.node;
}

}  // namespace vellora
