/*
 * Builds the comments page: a scrolling list of comments, a loading cover over it and a box below
 * that opens the comment drawer. Build connects these to a PostCommentsPanelManager and its list
 * adapter, both on the page node. BuildRow makes the visible card of one comment, which Build
 * wraps in the list's row template. The drawer is not needed while building and is given to the
 * panel afterwards through Connect.
 */
#include "scenes/mainmenu/panels/PostCommentsPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/post/FeedCommentManager.h"
#include "social/post/PostCommentsPanelManager.h"
#include "social/post/UserCommentItemViewsHolder.h"
#include "social/post/UserCommentScrollViewAdapter.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }

engine::Text& LeftLabel(engine::Node& node, TextStyle style) {
    return UiFactory::Label(node, "", style, Ink(), engine::TextAlignment::MiddleLeft);
}

}  // namespace

// Returns the card active, with its FeedCommentManager already wired to the avatar and both texts.
// A caller that wants a hidden template has to hide it, as Build does with the row around it.
engine::Node& PostCommentsPanelBuilder::BuildRow(engine::Node& parent, const std::string& name) {
    engine::Node& row = UiFactory::Card(parent, name);
    auto& comment = row.AddComponent<FeedCommentManager>();
    comment.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
    engine::Node& line = row.AddChild("Line");
    UiFactory::Row(line, Look().spacing.small);
    comment.userAvatar = &UiFactory::Icon(line, "Avatar", "", AvatarSize);
    engine::Node& texts = line.AddChild("Texts");
    UiFactory::Column(texts, 0.0f);
    // The texts take the width left beside the avatar.
    UiFactory::Flexible(texts, 1.0f, -1.0f);
    comment.username = &LeftLabel(texts.AddChild("Name"), TextStyle::Body);
    comment.username->SetBold(true);
    comment.commentText = &LeftLabel(texts.AddChild("Text"), TextStyle::Caption);
    return row;
}

PostCommentsPanelManager& PostCommentsPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                          VLNavigationSystem&) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    auto& adapter = page.node.AddComponent<UserCommentScrollViewAdapter>();
    auto& panel = page.node.AddComponent<PostCommentsPanelManager>();
    panel.scrollViewAdapter = &adapter;
    panel.commentsPlayerData = &GameDataAssets::Comments();
    panel.playerData = &GameDataAssets::PlayerData();
    // Back goes to the panel rather than straight to the navigation, so the panel decides what
    // leaving involves.
    page.header.back->onClick.AddListener(engine::Guard(panel, [&panel] { panel.BackButtonPressed(); }));

    // List and loading cover both fill this node. The cover is added second, so it lies on top of
    // the list.
    engine::Node& body = page.content.AddChild("Body");
    UiFactory::Flexible(body, 1.0f, 1.0f);
    engine::Node& listNode = UiFactory::Fill(body, "List");
    // The group covers the list alone, so fading or blocking the list leaves the loading cover as
    // it is.
    panel.scrollViewCanvasGroup = &listNode.AddComponent<engine::CanvasGroup>();
    // The template has two levels: the outer row carries the views holder and is what the list
    // receives, and the card inside it carries the comment's widgets.
    engine::Node& row = listNode.AddChild("Row");
    row.AddComponent<UserCommentItemViewsHolder>();
    UiFactory::Column(row, 0.0f);
    BuildRow(row, "Comment");
    row.SetActive(false);
    platform::ScrollListShape shape;
    shape.itemHeight = RowHeight;
    shape.spacing = {0.0f, Look().spacing.small};
    shape.padding = engine::Padding::All(Look().spacing.small);
    adapter.list = &platform::ScrollList::Add(listNode, row, shape);

    engine::Node& loading = UiFactory::Fill(body, "Loading");
    UiFactory::Box(loading, Look().panel.background);
    UiFactory::Pinned(loading, "Spinner", {0.5f, 0.5f}, {96.0f, 96.0f});
    // Found again by the name it was pinned under one line earlier, so the two names must stay the
    // same.
    UiFactory::Picture(*loading.Find("Spinner"), "LoadingCover");
    loading.SetActive(false);
    panel.loadingPanel = &loading;

    // Placed beside "Body" and not inside it, so the box stays visible and in place while the
    // loading cover is up.
    engine::Node& box = page.content.AddChild("CommentBox");
    UiFactory::Row(box, Look().spacing.small, engine::Padding::All(Look().spacing.small));
    panel.commentBoxAvatar = &UiFactory::Icon(box, "Avatar", "", AvatarSize);
    // It reads like a text field but is a button. The comment is not typed here; a tap asks the
    // panel for the drawer.
    engine::Node& add = box.AddChild("AddCommentButton");
    UiFactory::Flexible(add, 1.0f, -1.0f);
    UiFactory::Button(add, ButtonKind::Secondary, "Add a comment...", "IconComment")
        .onClick.AddListener(engine::Guard(panel, [&panel] { panel.ShowCommentsDrawer(); }));
    return panel;
}

// Only the address is stored, so the drawer has to live as long as the panel may use it.
void PostCommentsPanelBuilder::Connect(PostCommentsPanelManager& panel, CommentsDrawerPanelManager& drawer) {
    panel.commentDrawerManager = &drawer;
}

}  // namespace vellora
