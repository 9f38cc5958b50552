/*
 * Builds the page that shows another player's profile. The layout is made once with placeholders,
 * and each part that changes with the player is handed by pointer to the ViewUserProfile on the
 * page, which also receives the follow and unfollow clicks. Both friend buttons and the message
 * for an empty grid start hidden. BuildNoPosts is public because the player's own home screen uses
 * the same message.
 */
#include "scenes/mainmenu/panels/FriendsProfilePanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/UserPostScrollViewBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// Makes one column of the counts row, a bold number over its caption, and returns only the number,
// since the caption never changes. The equal flexible width gives the three columns the same
// share, and "--" stands until a real count is set.
engine::Text& Count(engine::Node& counts, const std::string& name, const std::string& label) {
    engine::Node& group = counts.AddChild(name);
    UiFactory::Column(group, 0.0f);
    UiFactory::Flexible(group, 1.0f, -1.0f);
    engine::Text& count =
        UiFactory::Label(group.AddChild("Count"), "--", TextStyle::Number, Look().palette.at("textPrimary"));
    count.SetBold(true);
    UiFactory::Label(group.AddChild("Label"), label, TextStyle::Caption, Look().palette.at("textSecondary"));
    return count;
}

}  // namespace

engine::Node& FriendsProfilePanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                   VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Profile", true);
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    auto& profile = page.node.AddComponent<ViewUserProfile>();
    profile.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;

    engine::Node& header = page.content.AddChild("Profile");
    UiFactory::Row(header, Look().spacing.medium);
    profile.userImage = &UiFactory::Icon(header, "Avatar", "", AvatarSize);
    engine::Node& info = header.AddChild("Info");
    UiFactory::Column(info, Look().spacing.small);
    UiFactory::Flexible(info, 1.0f, -1.0f);
    const engine::Color ink = Look().palette.at("textPrimary");
    profile.userName = &UiFactory::Label(info.AddChild("Name"), "--", TextStyle::Heading, ink,
                                         engine::TextAlignment::MiddleLeft);
    profile.userName->SetBold(true);
    profile.userBio = &UiFactory::Label(info.AddChild("Bio"), "--", TextStyle::Body, Look().palette.at("textSecondary"),
                                        engine::TextAlignment::MiddleLeft);

    engine::Node& counts = page.content.AddChild("Counts");
    UiFactory::Row(counts, Look().spacing.small);
    profile.userPostCount = &Count(counts, "Posts", "Posts");
    profile.userFollowers = &Count(counts, "Followers", "Followers");
    profile.userFollowing = &Count(counts, "Following", "Following");

    engine::Node& buttons = page.content.AddChild("Buttons");
    UiFactory::Row(buttons, Look().spacing.small);
    engine::Button& follow = UiFactory::Button(buttons.AddChild("AddFriend"), ButtonKind::Primary,
                                               ViewUserProfile::AddFriendLabel);
    follow.onClick.AddListener(engine::Guard(profile, [&profile] { profile.FollowUser(); }));
    // Both friend buttons start hidden, so neither is offered before it is known whether this
    // player is already a friend.
    follow.GetNode().SetActive(false);
    profile.followButton = &follow;
    engine::Button& unfollow = UiFactory::Button(buttons.AddChild("Unfriend"), ButtonKind::Secondary,
                                                 ViewUserProfile::UnfriendLabel);
    unfollow.onClick.AddListener(engine::Guard(profile, [&profile] { profile.UnfollowUser(); }));
    unfollow.GetNode().SetActive(false);
    profile.unfollowButton = &unfollow;

    engine::Node& posts = page.content.AddChild("Posts");
    UiFactory::Flexible(posts, 1.0f, 1.0f);
    UserPostScrollViewAdapter& grid = UserPostScrollViewBuilder::Build(posts);
    // The grid is told the name of the view it sits in, here the one this page was built under;
    // the home screen's grid is not given one in its builder.
    grid.viewName = name;
    profile.userPostAdapter = &grid;
    profile.userPostPanel = &posts;
    // The message is a sibling of the grid's node, not its child, so either can be shown while the
    // other is hidden.
    engine::Node& none = BuildNoPosts(page.content, NoPostsText);
    profile.noPostsPanel = &none;
    return page.node;
}

engine::Node& FriendsProfilePanelBuilder::BuildNoPosts(engine::Node& parent, const std::string& text) {
    engine::Node& none = UiFactory::Card(parent, "NoPosts");
    UiFactory::Icon(none, "Picture", "NoPostsPicture", Look().panel.emptySize);
    UiFactory::Label(none.AddChild("Message"), text, TextStyle::Body, Look().card.textColor);
    // It starts hidden, and the caller keeps the returned node to show it when there are no posts.
    none.SetActive(false);
    return none;
}

}  // namespace vellora
