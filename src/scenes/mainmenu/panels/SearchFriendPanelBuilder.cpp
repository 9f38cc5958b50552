/*
 * Puts the user search page together and hands its finished parts to the components that run it.
 * One user row is built as a hidden template and given to a scroll list; the search bar, that list
 * and the message for an empty result then go under the page's content. No search is made and no
 * row is filled here. What is built reaches the running code through two objects: the `rows` that
 * BuildUserList writes into, which for this page belong to the scroll view adapter, and the
 * manager, whose fields are set last.
 */
#include "scenes/mainmenu/panels/SearchFriendPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/search/SearchFriendItemViewsHolder.h"
#include "social/search/SearchFriendsManager.h"
#include "social/search/SearchFriendsProfileManager.h"
#include "social/search/SearchFriendsScrollViewAdapter.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// One user row: the icon and the name open the user's profile; one of the two friend buttons shows.
engine::Node& BuildRow(engine::Node& parent) {
    const Theme& look = Look();
    engine::Node& row = parent.AddChild("Row");
    // The holder sits on the row and the profile manager on the card inside it; the pointer set
    // below is how the first reaches the second.
    auto& holder = row.AddComponent<SearchFriendItemViewsHolder>();
    engine::Node& card = UiFactory::Fill(row, "Card");
    UiFactory::Picture(card, look.card.sprite);
    UiFactory::Row(card, look.spacing.medium, engine::Padding::All(look.card.padding))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    auto& user = card.AddComponent<SearchFriendsProfileManager>();
    holder._friendsProfileManager = &user;

    // The picture is 96 - 32 = 64 units in size, which leaves 32 units of the row's height around
    // it.
    engine::Image& avatar = UiFactory::Icon(card, "Avatar", "", SearchFriendPanelBuilder::RowHeight - 32.0f);
    user.userImage = &avatar;
    // This button and the one on the name go into one list, so the profile manager can treat both
    // as the same way into a profile.
    user.viewProfileButtons.emplace_back(&avatar.GetNode().AddComponent<engine::Button>());
    engine::Node& name = card.AddChild("Name");
    UiFactory::Flexible(name, 1.0f, -1.0f);
    UiFactory::HitArea(name);
    user.usernameText = &UiFactory::Label(name.AddChild("Text"), " ", TextStyle::Body, look.card.titleColor,
                                          engine::TextAlignment::MiddleLeft);
    user.viewProfileButtons.emplace_back(&name.AddComponent<engine::Button>());

    engine::Button& follow = UiFactory::Button(card.AddChild("AddFriend"), ButtonKind::Primary,
                                               SearchFriendsProfileManager::AddFriendLabel);
    user.followButton = &follow;
    // Relies on UiFactory::Button keeping its text in a child named "Label"; the unfollow button
    // below does the same.
    user.followButtonText = follow.GetNode().Find("Label")->GetComponent<engine::Text>();
    engine::Button& unfollow = UiFactory::Button(card.AddChild("Unfollow"), ButtonKind::Secondary,
                                                 SearchFriendsProfileManager::UnfollowLabel);
    user.unfollowButton = &unfollow;
    user.unfollowButtonText = unfollow.GetNode().Find("Label")->GetComponent<engine::Text>();
    // A row shows neither button until the code that fills it picks one.
    follow.GetNode().SetActive(false);
    unfollow.GetNode().SetActive(false);
    row.SetActive(false);
    return row;
}

}  // namespace

// Builds the row first, since the list takes it as its template, and writes only `list` and
// `avatarSprite` of `rows`.
void SearchFriendPanelBuilder::BuildUserList(engine::Node& parent, UserListRows& rows) {
    engine::Node& listNode = UiFactory::Fill(parent, "List");
    engine::Node& row = BuildRow(listNode);
    platform::ScrollListShape shape;
    // RowHeight also sizes the avatar in BuildRow, so the two change together: at 120 the picture
    // would be 88.
    shape.itemHeight = RowHeight;
    shape.spacing = {0.0f, Look().spacing.small};
    shape.padding = engine::Padding::All(Look().spacing.small);
    rows.list = &platform::ScrollList::Add(listNode, row, shape);
    rows.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
}

engine::Node& SearchFriendPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    const Theme& look = Look();
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    // The object given to Guard is the same one the lambda captures by reference; keep the two
    // alike when adding listeners.
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));

    engine::Node& bar = page.content.AddChild("SearchBar");
    UiFactory::Row(bar, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(bar, -1.0f, look.ButtonStyle(ButtonKind::Primary).height);
    engine::Node& fieldNode = bar.AddChild("Field");
    UiFactory::Flexible(fieldNode, 1.0f, -1.0f);
    UiFactory::Sized(fieldNode, -1.0f, look.ButtonStyle(ButtonKind::Primary).height);
    // The input field component sits on this node, so the frame picture is made to take the taps
    // for the whole field.
    UiFactory::Picture(fieldNode, look.popup.pictureFrameSprite).SetRaycastTarget(true);
    engine::Node& shownNode = UiFactory::Fill(fieldNode, "Text", engine::Padding::All(look.spacing.medium));
    engine::Text& shown =
        UiFactory::Label(shownNode, "", TextStyle::Body, look.card.titleColor, engine::TextAlignment::MiddleLeft);
    auto& field = fieldNode.AddComponent<engine::InputField>();
    field.SetTextComponent(&shown);
    // Same parent and padding as the typed text, so the hint lies exactly where the text will
    // appear.
    engine::Node& hint = UiFactory::Fill(fieldNode, "Hint", engine::Padding::All(look.spacing.medium));
    UiFactory::Label(hint, Hint, TextStyle::Body, look.palette.at("textSecondary"), engine::TextAlignment::MiddleLeft);
    // The hint starts visible, as the field starts empty, and then follows each change: typing "a"
    // hides it, deleting the letter shows it again.
    field.onValueChanged.AddListener(engine::Guard(hint, [&hint](const std::string& text) {
        hint.SetActive(text.empty());
    }));
    // The button gets no listener here; it is handed to the manager below.
    engine::Button& clear =
        UiFactory::RoundButton(bar.AddChild("ClearButton"), look.header.backSprite, "IconClose", look.header.backSize);

    // Added before the list is built, because BuildUserList writes straight into its `rows`.
    auto& adapter = page.node.AddComponent<SearchFriendsScrollViewAdapter>();
    engine::Node& users = page.content.AddChild("Users");
    UiFactory::Flexible(users, 1.0f, 1.0f);
    BuildUserList(users, adapter.rows);

    // A sibling of "Users" and not a child of it, so the message can show while the list is
    // hidden.
    engine::Node& none = UiFactory::Card(page.content, "NoFriendsFound");
    UiFactory::Icon(none, "Picture", "EmptyFeedPicture", look.panel.emptySize);
    UiFactory::Label(none.AddChild("Message"), NoneFoundText, TextStyle::Body, look.card.textColor);
    none.SetActive(false);

    auto& manager = page.node.AddComponent<SearchFriendsManager>();
    manager.searchField = &field;
    manager.clearSearchButton = &clear;
    manager.scrollViewAdapter = &adapter;
    manager.friendListPanel = &users;
    manager.noFriendsFoundPanel = &none;
    return page.node;
}

}  // namespace vellora
