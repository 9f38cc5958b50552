/*
 * Builds a grid of post thumbnails into a parent node and returns the adapter that feeds it. A
 * hidden cell serves as the template for the scroll list; when the list creates a row, a hook
 * gives that row its own picture before any earlier hook runs. The adapter holds the list and the
 * loading cover. A tap goes through the thumbnail's openPost to the shared FeedPostManager,
 * together with the name of the view it came from.
 */
#include "scenes/mainmenu/panels/UserPostScrollViewBuilder.h"

#include <utility>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostPictureBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/feed/FeedPostManager.h"
#include "social/profile/PostThumbnailManager.h"
#include "social/profile/UserPostItemsViewHolder.h"
#include "social/profile/UserPostScrollViewAdapter.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// An anchorY of 1 pins the pill to the top edge and 0 to the bottom edge. It starts hidden and is
// left to the list's pull to show.
engine::Node& Indicator(engine::Node& list, const std::string& name, const std::string& text, float anchorY) {
    engine::Node& node = UiFactory::Pinned(list, name, {0.5f, anchorY}, {220.0f, 40.0f});
    UiFactory::Picture(node, "Pill");
    UiFactory::Label(node.AddChild("Label"), text, TextStyle::Caption, Look().palette.at("textSecondary"));
    node.SetActive(false);
    return node;
}

// One thumbnail: the post's picture on a card; the whole cell takes the tap.
engine::Node& CellTemplate(engine::Node& holder) {
    engine::Node& cell = holder.AddChild("Cell");
    UiFactory::Picture(cell, Look().card.sprite);
    // Stays empty in the template: the row hook in Build looks it up by this name and builds the
    // picture into it.
    UiFactory::Fill(cell, "Frame", engine::Padding::All(Look().spacing.small));
    auto& thumbnail = cell.AddComponent<PostThumbnailManager>();
    // Added after the frame so that it lies over the picture and gets the taps.
    UiFactory::HitArea(UiFactory::Fill(cell, "Tap")).GetNode().AddComponent<engine::Button>();
    cell.AddComponent<UserPostItemsViewHolder>().thumbnail = &thumbnail;
    thumbnail.openPost = [](const std::string& activityId, const std::string& viewName) {
        using PanelType = VLNavigationSystem::PanelType;
        // Without a FeedPostManager the tap does nothing. A view name other than "ProfilePanel"
        // counts as a friend's profile.
        if (FeedPostManager* post = FeedPostManager::Instance()) {
            post->SetupPost(activityId, viewName == "ProfilePanel" ? PanelType::ProfilePanel
                                                                   : PanelType::FriendsProfilePanel);
        }
    };
    return cell;
}

}  // namespace

UserPostScrollViewAdapter& UserPostScrollViewBuilder::Build(engine::Node& parent) {
    engine::Node& gridNode = UiFactory::Fill(parent, "Grid");
    engine::Node& templates = parent.AddChild("Templates");
    // Only the parent is switched off; the cell itself stays active.
    templates.SetActive(false);
    engine::Node& cell = CellTemplate(templates);

    const float gap = Look().spacing.small;
    platform::ScrollList& list = platform::ScrollList::Add(
        gridNode, cell, platform::ScrollListShape{Columns, CellHeight, {gap, gap}, engine::Padding::All(gap)});
    list.Pull().SetIndicators(&Indicator(gridNode, "Refreshing", "Refreshing...", 1.0f),
                              &Indicator(gridNode, "MorePosts", "Loading more posts...", 0.0f));

    auto& adapter = parent.AddComponent<UserPostScrollViewAdapter>();
    adapter.SetList(list);
    // Each row draws into a picture of its own, made with the row (a copied picture would draw into the
    // template's layers).
    list.onRowCreated = [found = std::move(list.onRowCreated)](engine::Node& row) {
        engine::Node* frame = row.Find("Frame");
        auto* thumbnail = row.GetComponent<PostThumbnailManager>();
        if (frame && thumbnail) thumbnail->postImageConstructor = &PostPictureBuilder::Build(*frame);
        // The hook that was set before runs last, so it finds postImageConstructor filled in.
        // Assigning onRowCreated anew after this point would lose both steps.
        if (found) found(row);
    };

    // Made after the grid and filling the same parent, so it covers the grid while it is active.
    engine::Node& loading = UiFactory::Fill(parent, "Loading");
    UiFactory::Box(loading, Look().palette.at("surface"));
    UiFactory::Label(loading.AddChild("Label"), "Loading...", TextStyle::Body, Look().palette.at("textSecondary"));
    loading.SetActive(false);
    adapter.loadingPanel = &loading;
    return adapter;
}

}  // namespace vellora
