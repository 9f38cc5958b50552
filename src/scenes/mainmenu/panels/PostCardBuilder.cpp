/*
 * Builds one post card and gives a PostCardManager pointers to its parts. The author row, picture,
 * caption and counters are added in the order in which they stack down the card. Counter makes
 * both the like and the comment pair, and PostPictureBuilder fills the picture frame. Names, date
 * and caption start empty and the counts at "0", so the card shows no post until its manager is
 * given one.
 */
#include "scenes/mainmenu/panels/PostCardBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostPictureBuilder.h"
#include "social/feed/InlineUserTagManager.h"
#include "social/feed/PostCardManager.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }
engine::Color Quiet() { return Look().palette.at("textSecondary"); }

engine::Text& LeftLabel(engine::Node& node, const std::string& text, TextStyle style, engine::Color color) {
    return UiFactory::Label(node, text, style, color, engine::TextAlignment::MiddleLeft);
}

// A round icon button and the count beside it.
engine::Text& Counter(engine::Node& stats, const std::string& button, const std::string& sprite, const std::string& count,
                      engine::Button*& pressed, engine::Image*& icon) {
    // The icon's own node carries the button, so picture and tap area are one. `button` and
    // `count` are node names; the button and icon come back through the reference parameters and
    // the label as the result.
    icon = &UiFactory::Icon(stats, button, sprite, Look().card.iconSize);
    icon->SetRaycastTarget(true);  // the picture takes the button's taps
    pressed = &icon->GetNode().AddComponent<engine::Button>();
    engine::Text& text = LeftLabel(stats.AddChild(count), "0", TextStyle::Number, Ink());
    text.SetBold(true);
    return text;
}

}  // namespace

PostCardManager& PostCardBuilder::Build(engine::Node& parent, bool commentButtonOpensComments) {
    engine::Node& card = UiFactory::Card(parent, "Card");
    auto& manager = card.AddComponent<PostCardManager>();
    manager.avatarSprite = GameDataAssets::AvatarIcons().avatarSprite;
    manager.playerData = &GameDataAssets::PlayerData();
    manager.fullHeart = "HeartFull";
    // Must be set before the counters are built, since the like button takes its first picture
    // from emptyHeart. A new card therefore starts with the empty heart.
    manager.emptyHeart = "HeartEmpty";

    engine::Node& top = card.AddChild("Top");
    UiFactory::Row(top, Look().spacing.small);
    engine::Node& author = top.AddChild("Author");
    // The author row has no picture of its own to catch taps, so it gets a hit area for the button
    // added below.
    UiFactory::HitArea(author);
    UiFactory::Row(author, Look().spacing.small);
    // Takes the spare width of the top row, which keeps the date at the right edge.
    UiFactory::Flexible(author, 1.0f, -1.0f);
    manager.viewUserProfileButton = &author.AddComponent<engine::Button>();
    manager.userImage = &UiFactory::Icon(author, "Avatar", "", AvatarSize);
    engine::Node& names = author.AddChild("Names");
    UiFactory::Column(names, 0.0f);
    UiFactory::Flexible(names, 1.0f, -1.0f);
    manager.username = &LeftLabel(names.AddChild("Name"), "", TextStyle::Heading, Ink());
    manager.username->SetBold(true);
    manager.followersCount = &LeftLabel(names.AddChild("Followers"), "", TextStyle::Caption, Quiet());
    manager.postDateText = &UiFactory::Label(top.AddChild("Date"), "", TextStyle::Caption, Quiet(),
                                             engine::TextAlignment::MiddleRight);

    engine::Node& picture = card.AddChild("Picture");
    UiFactory::Picture(picture, Look().card.sprite).SetRaycastTarget(true);  // a tap opens the post
    UiFactory::Sized(picture, -1.0f, PictureHeight);
    // The manager keeps a list of buttons that open the post, and this adds the picture as one of
    // them.
    manager.redirectToSinglePostButtons.emplace_back(&picture.AddComponent<engine::Button>());
    // The frame is set in by the card's padding, so the card sprite stays visible as a border
    // around the post's picture.
    manager.imageConstructor =
        &PostPictureBuilder::Build(UiFactory::Fill(picture, "Frame", engine::Padding::All(Look().card.padding)));

    engine::Node& caption = card.AddChild("Caption");
    manager.postDescription = &LeftLabel(caption, "", TextStyle::Body, Ink());
    manager.postDescription->SetRaycastTarget(true);  // its links take taps
    // Sits on the same node as the caption label, whose links it deals with.
    caption.AddComponent<InlineUserTagManager>();

    engine::Node& stats = card.AddChild("Stats");
    UiFactory::Row(stats, Look().spacing.small);
    // Counter hands back plain pointers through references, so the results go through locals
    // before they reach the manager's fields.
    engine::Button* like = nullptr;
    engine::Image* heart = nullptr;
    manager.likesCount = &Counter(stats, "LikeButton", manager.emptyHeart, "Likes", like, heart);
    manager.likeButton = like;
    manager.likeButtonImage = heart;
    engine::Button* comment = nullptr;
    engine::Image* bubble = nullptr;
    manager.commentsCount = &Counter(stats, "CommentButton", "IconComment", "Comments", comment, bubble);
    // When the flag is false the button is still built and takes taps, but the manager does not
    // know of it. The caller can reach it as "Stats/CommentButton" under the card.
    if (commentButtonOpensComments) manager.commentButton = comment;
    return manager;
}

}  // namespace vellora
