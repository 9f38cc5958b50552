/*
 * Builds the statistics page and hands its live pieces to a VLPlayerStatsManager on the page node.
 * The local helpers each make one kind of piece, a heading, a counter row or the progress bar, and
 * Build stores the addresses of the results in the component's fields. The nodes belong to the
 * page's tree and the component only points at them. Counters start as "0" and the level as "Level
 * 1"; building the page reads no figures from the player data, it only passes on its address.
 */
#include "scenes/mainmenu/VLPlayerStatsManagerBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "progression/levelcards/LevelsPanelManager.h"
#include "progression/stats/VLPlayerStatsManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/PanelViewsBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

constexpr float BarHeight = 18.0f;
// The page's room between its header and the bottom bar.
constexpr float BodyHeight = 700.0f;

engine::Text& Heading(engine::Node& card, const std::string& text) {
    engine::Text& heading = UiFactory::Label(card.AddChild("Heading"), text, TextStyle::Heading,
                                             Look().card.titleColor, engine::TextAlignment::MiddleLeft);
    heading.SetBold(true);
    return heading;
}

// A counter's row: its name at the left, its value at the right.
engine::Text& Row(engine::Node& card, const std::string& name, const std::string& caption,
                  engine::Node** rowOut = nullptr) {
    engine::Node& row = card.AddChild("Row" + name);
    UiFactory::Row(row, Look().spacing.small);
    engine::Node& label = row.AddChild("Label");
    // The label takes the width left over, which pushes the value to the row's right edge.
    UiFactory::Flexible(label, 1.0f, -1.0f);
    UiFactory::Label(label, caption, TextStyle::Body, Look().card.textColor, engine::TextAlignment::MiddleLeft);
    engine::Node& value = row.AddChild("Value");
    engine::Text& text = UiFactory::Label(value, "0", TextStyle::Number, Look().card.titleColor,
                                          engine::TextAlignment::MiddleRight);
    text.SetBold(true);
    // For a caller that must reach the whole row and not just its value text; the one-piece
    // counter is the one that asks for it.
    if (rowOut) *rowOut = &row;
    return text;
}

// The progress bar: a track and a fill drawn to its fill amount.
engine::Image& Bar(engine::Node& parent) {
    engine::Node& bar = parent.AddChild("Progress");
    UiFactory::Sized(bar, -1.0f, BarHeight);
    UiFactory::Box(bar, Look().palette.at("disabled"));
    // The padding of 2 on each side keeps the fill inside the track: with a bar height of 18 the
    // fill is 14 high.
    engine::Image& fill = UiFactory::Box(UiFactory::Fill(bar, "Fill", engine::Padding::All(2.0f)),
                                         Look().palette.at("primary"));
    fill.SetRaycastTarget(false);
    fill.SetFilled(true);
    // Starts empty. The caller keeps the returned image, since the amount is changed on the fill
    // and not on the track.
    fill.SetFillAmount(0.0f);
    return fill;
}

}  // namespace

engine::Node& VLPlayerStatsManagerBuilder::Build(engine::Node& screen, const std::string& name,
                                                 VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, PanelViewsBuilder::Title(name), true);
    page.header.back->onClick.AddListener(engine::Guard(navigation, [&navigation] { navigation.BackPanel(); }));
    engine::Node& body = UiFactory::ScrollingColumn(page.content, "Body", BodyHeight);
    auto& stats = page.node.AddComponent<VLPlayerStatsManager>();
    stats.PlayerData = &GameDataAssets::PlayerData();

    engine::Node& level = UiFactory::Card(body, "Level");
    engine::Node& line = level.AddChild("LevelButton");
    UiFactory::Row(line, Look().spacing.small);
    // The line itself carries no picture, only its text and icon children do, so it gets an area
    // of its own for the button added below.
    UiFactory::HitArea(line);
    engine::Node& levelLabel = line.AddChild("Text");
    UiFactory::Flexible(levelLabel, 1.0f, -1.0f);
    stats.levelText = &UiFactory::Label(levelLabel, "Level 1", TextStyle::Heading, Look().card.titleColor,
                                        engine::TextAlignment::MiddleLeft);
    stats.levelText->SetBold(true);
    UiFactory::Icon(line, "Icon", "IconStar", Look().card.iconSize);
    // Copied here and again into the listener, so a press needs nothing from the navigation
    // object; a later change of its Category does not reach this button.
    const std::string category = navigation.Category;
    line.AddComponent<engine::Button>().onClick.AddListener([category] {
        platform::Views& views = platform::Views::Current();
        // The level screen and the bottom panel are separate views, so showing the one does not
        // stand in for hiding the other.
        views.Show(category, LevelsPanelManager::ViewName);
        views.Hide(category, "BottomPanel");
    });
    stats.followerRequirementsText = &UiFactory::Label(level.AddChild("Followers"), "", TextStyle::Body,
                                                       Look().card.textColor, engine::TextAlignment::MiddleLeft);
    stats.progressImage = &Bar(level);

    engine::Node& uploads = UiFactory::Card(body, "Uploads");
    Heading(uploads, "Uploads");
    stats.freeUploadsText = &Row(uploads, "Memes", "Meme posts");
    stats.taskUploadsText = &Row(uploads, "Food", "Food posts");
    stats.travelUplaodsText = &Row(uploads, "Travel", "Travel posts");
    stats.gameUploadsText = &Row(uploads, "Dressup", "Dress-up posts");

    engine::Node& wardrobe = UiFactory::Card(body, "Wardrobe");
    Heading(wardrobe, "Wardrobe");
    // Row writes the node's address here during the call; the null is only the value before it.
    // The component gets both the text and the row, so it can treat the one-piece line as a whole.
    engine::Node* onePiece = nullptr;
    stats.wardrobeOnePieceText = &Row(wardrobe, "OnePiece", "One-pieces", &onePiece);
    stats.OnePieceRow = onePiece;
    stats.wardrobeTopText = &Row(wardrobe, "Top", "Tops");
    stats.wardrobeBottomText = &Row(wardrobe, "Bottom", "Bottoms");
    stats.wardrobeHairstyleText = &Row(wardrobe, "Hairstyle", "Hairstyles");
    stats.wardrobeShoesText = &Row(wardrobe, "Shoes", "Shoes");
    stats.wardrobeAccessoriesText = &Row(wardrobe, "Accessories", "Accessories");

    engine::Node& engagement = UiFactory::Card(body, "Engagement");
    Heading(engagement, "Engagement");
    stats.totalLikesText = &Row(engagement, "TotalLikes", "Likes");
    stats.maximumLikesText = &Row(engagement, "MaximumLikes", "Most likes on a post");
    stats.totalCommentsText = &Row(engagement, "TotalComments", "Comments");
    stats.maximumCommentsText = &Row(engagement, "MaximumComments", "Most comments on a post");
    stats.verifedCommentsText = &Row(engagement, "VerifiedComments", "Verified comments");
    // The page is neither hidden nor registered as a view here; the caller gets the node to do so.
    return page.node;
}

}  // namespace vellora
