/*
 * Lays out the leaderboard page and gives a LeaderBoardManager on the page node pointers to the
 * widgets it needs. Element does what podium places and list rows have in common, and Place and
 * Row add their own layout around it. Both leave their node hidden, and Build stores the results
 * in the manager. Apart from the placeholder for the player's rank, the texts start empty.
 */
#include "scenes/mainmenu/panels/LeaderboardPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/leaderboard/LeaderBoardManager.h"
#include "social/leaderboard/LeaderboardElement.h"
#include "social/leaderboard/LeaderboardScoreManager.h"

namespace vellora {

namespace {

// The theme is read at each call rather than kept, so a page takes its look from the theme that is
// current while it is built.
const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }
engine::Color Quiet() { return Look().palette.at("textSecondary"); }

constexpr float AvatarSize = 48.0f;
constexpr float PlaceAvatarSize = 64.0f;
// Has to hold the avatar, three lines of text and the padding at both ends: 200 - 64 leaves 136
// for the lines and the padding.
constexpr float PlaceHeight = 200.0f;

// Adds a named child with an empty label and returns the label, whose address the callers store
// for later updates.
engine::Text& Line(engine::Node& parent, const std::string& name, TextStyle style, engine::Color color,
                   engine::TextAlignment alignment = engine::TextAlignment::MiddleLeft) {
    return UiFactory::Label(parent.AddChild(name), "", style, color, alignment);
}

// A ranked player on `node` in the art `frame`; a tap anywhere on it opens the player's profile.
LeaderboardElement& Element(engine::Node& node, const std::string& frame) {
    // The picture is the surface that receives the taps for the button added to the same node
    // below. The texts and the avatar image are left to the caller, Row or Place.
    UiFactory::Picture(node, frame).SetRaycastTarget(true);
    auto& element = node.AddComponent<LeaderboardElement>();
    element.avatarIconData = GameDataAssets::AvatarIcons().avatarSprite;
    element.profileButton = &node.AddComponent<engine::Button>();
    return element;
}

// A list row: rank, avatar, name over level, followers; the whole row opens the profile.
LeaderboardElement& Row(engine::Node& parent) {
    engine::Node& row = parent.AddChild("RowTemplate");
    UiFactory::Sized(row, -1.0f, LeaderboardPanelBuilder::RowHeight);
    UiFactory::Row(row, Look().spacing.small, engine::Padding::All(Look().spacing.small));
    LeaderboardElement& element = Element(row, Look().card.sprite);
    element.rankText = &Line(row, "Rank", TextStyle::Number, Ink(), engine::TextAlignment::MiddleCenter);
    element.rankText->SetBold(true);
    element.avatarImage = &UiFactory::Icon(row, "Avatar", "", AvatarSize);
    engine::Node& names = row.AddChild("Names");
    UiFactory::Column(names, 0.0f);
    // The names take the spare width, which pushes the score to the right end of the row.
    UiFactory::Flexible(names, 1.0f, -1.0f);
    element.userNameText = &Line(names, "Name", TextStyle::Body, Ink());
    element.userNameText->SetBold(true);
    element.levelText = &Line(names, "Level", TextStyle::Caption, Quiet());
    element.scoreText = &Line(row, "Score", TextStyle::Number, Ink(), engine::TextAlignment::MiddleRight);
    row.SetActive(false);
    return element;
}

// A podium place in its frame: avatar, name, score and rank.
LeaderboardElement& Place(engine::Node& podium, const std::string& name, const std::string& frame) {
    engine::Node& place = podium.AddChild(name);
    UiFactory::Flexible(place, 1.0f, -1.0f);
    UiFactory::Sized(place, -1.0f, PlaceHeight);
    UiFactory::Column(place, 0.0f, engine::Padding::All(Look().spacing.medium))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    LeaderboardElement& element = Element(place, frame);
    element.avatarImage = &UiFactory::Icon(place, "Avatar", "", PlaceAvatarSize);
    element.userNameText = &Line(place, "Name", TextStyle::Caption, Ink(), engine::TextAlignment::MiddleCenter);
    element.userNameText->SetBold(true);
    element.scoreText = &Line(place, "Score", TextStyle::Number, Ink(), engine::TextAlignment::MiddleCenter);
    // A place has no level line, so levelText is set only for list rows. Code that handles both
    // kinds of element has to allow for that.
    element.rankText = &Line(place, "Rank", TextStyle::Caption, Quiet(), engine::TextAlignment::MiddleCenter);
    // Each place starts hidden, so an unfilled one shows no empty frame until something activates
    // it.
    place.SetActive(false);
    return element;
}

}  // namespace

LeaderBoardManager& LeaderboardPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                   VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    // The listener holds the navigation by reference, and the guard is given that same object.
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    auto& manager = page.node.AddComponent<LeaderBoardManager>();
    // The board is chosen here, while the page is built. A later change of the configured id does
    // not reach this field by itself.
    manager.boardId = LeaderboardScoreManager::ConfiguredBoardId();
    manager.playerData = &GameDataAssets::PlayerData();

    engine::Node& card = UiFactory::Card(page.content, "UserCard");
    engine::Node& top = card.AddChild("Top");
    UiFactory::Row(top, Look().spacing.small);
    manager.userRankText = &Line(top, "Rank", TextStyle::Title, Ink(), engine::TextAlignment::MiddleCenter);
    // Stands in the card until a real rank is written over it.
    manager.userRankText->SetText(LeaderBoardManager::NoRank);
    manager.userRankText->SetBold(true);
    manager.userAvatar = &UiFactory::Icon(top, "Avatar", "", AvatarSize);
    engine::Node& names = top.AddChild("Names");
    UiFactory::Column(names, 0.0f);
    UiFactory::Flexible(names, 1.0f, -1.0f);
    manager.usernameText = &Line(names, "Name", TextStyle::Heading, Ink());
    manager.usernameText->SetBold(true);
    manager.userLevelText = &Line(names, "Level", TextStyle::Caption, Quiet());
    manager.userFollowersText = &Line(top, "Followers", TextStyle::Number, Ink(), engine::TextAlignment::MiddleRight);

    engine::Node& podium = page.content.AddChild("Podium");
    UiFactory::Row(podium, Look().spacing.small);
    // The row places its children in the order they are added, so second, first, third puts the
    // winner in the middle. Reordering these lines moves the places on screen, while each pointer
    // still has to match its own frame.
    manager.secondTopPlayer = &Place(podium, "Second", "PodiumSilver");
    manager.firstTopPlayer = &Place(podium, "First", "PodiumGold");
    manager.thirdTopPlayer = &Place(podium, "Third", "PodiumBronze");

    // Seven rows of 72 take 504 of the 520 height before any spacing is counted, so a longer board
    // has to be scrolled.
    manager.leaderboardEntries = &UiFactory::ScrollingColumn(page.content, "Entries", ListHeight);
    // The template hangs under the page and not under "Entries", so the children of the list are
    // ranked rows only and emptying the list cannot destroy it. The manager gets the node, not the
    // LeaderboardElement, because the node is what gets copied.
    manager.LeaderboardItemTemplate = &Row(page.node).GetNode();
    return manager;
}

}  // namespace vellora
