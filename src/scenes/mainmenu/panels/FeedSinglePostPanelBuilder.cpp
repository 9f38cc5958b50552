/*
 * Builds the page of a single post as a scrolling column with the post card, a fixed number of
 * comment rows and a comment button, under a loading cover. Build hands all these widgets to the
 * post manager on the page's node. Connect then gives that manager the comments panel and passes
 * the drawer on to the comments panel's builder, so it needs the manager that Build returned.
 */
#include "scenes/mainmenu/panels/FeedSinglePostPanelBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostCardBuilder.h"
#include "scenes/mainmenu/panels/PostCommentsPanelBuilder.h"
#include "social/feed/FeedPostManager.h"
#include "social/feed/PostCardManager.h"
#include "social/post/FeedCommentManager.h"
#include "social/post/PostCommentsPanelManager.h"

namespace vellora {

FeedPostManager& FeedSinglePostPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                   VLNavigationSystem&) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    engine::Node& holder = page.content.AddChild("Holder");
    // The holder takes the space left in the page, and both the scrolling body and the loading
    // cover fill it, so the cover matches the body's area.
    UiFactory::Flexible(holder, 1.0f, 1.0f);

    // The post and its comments are taller than a screen: they scroll.
    engine::Node& scroll = UiFactory::Fill(holder, "Body");
    UiFactory::HitArea(scroll);
    scroll.AddComponent<engine::RectMask>();
    auto& scrolling = scroll.AddComponent<engine::ScrollRect>();
    scrolling.SetHorizontal(false);
    engine::Node& body = scroll.AddChild("Content");
    engine::RectTransform& rect = body.Rect();
    // The content is stretched across the full width and hangs from the top edge: both anchors and
    // the pivot have y = 1. It therefore grows downwards as comments are added. In a view 1000
    // high, content 1500 high starts at the top with 500 below the visible part.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
    UiFactory::Column(body, look.spacing.small);
    // The zero sizeDelta gives no height of its own, so the height follows the column's preferred
    // size; without this there would be nothing to scroll through.
    body.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&body);
    // Placed on the scrolling node and not on the holder, so fading the post leaves the loading
    // cover, its sibling, unaffected.
    auto& fade = scroll.AddComponent<engine::CanvasGroup>();
    PostCardManager& card = PostCardBuilder::Build(body, false);

    // Added before the screen's manager, so that its Awake finds them.
    auto& manager = page.node.AddComponent<FeedPostManager>();
    manager.backButton = page.header.back;
    manager.postBody = &fade;
    manager.postCardManager = &card;
    // Found by its path within the card. If the card has no such node, the manager's
    // commentIconButton is simply not set.
    if (engine::Node* icon = card.GetNode().Find("Stats/CommentButton")) {
        manager.commentIconButton = icon->GetComponent<engine::Button>();
    }
    manager.commentsCountText = card.commentsCount;
    // Rows are added to the column and to the holders list in the same step, so holder 0 is the
    // topmost row.
    for (int i = 0; i < CommentRows; ++i) {
        engine::Node& row = PostCommentsPanelBuilder::BuildRow(body, "Comment" + std::to_string(i));
        manager.postCommentHolders.emplace_back(row.GetComponent<FeedCommentManager>());
    }
    manager.commentOnPostButton =
        &UiFactory::Button(body.AddChild("CommentOnPostButton"), ButtonKind::Primary, "Comment", "IconComment");

    // Added after the body so that it lies over it. It starts hidden, and the manager gets the
    // pointer to switch it.
    engine::Node& cover = UiFactory::Fill(holder, "Loading");
    UiFactory::Box(cover, look.panel.background);
    UiFactory::Picture(UiFactory::Pinned(cover, "Spinner", {0.5f, 0.5f}, {96.0f, 96.0f}), "LoadingCover");
    cover.SetActive(false);
    manager.loadingScreen = &cover;
    return manager;
}

void FeedSinglePostPanelBuilder::Connect(FeedPostManager& post, PostCommentsPanelManager& comments,
                                         CommentsDrawerPanelManager& drawer) {
    post.postCommentsPanelManager = &comments;
    PostCommentsPanelBuilder::Connect(comments, drawer);
}

}  // namespace vellora
