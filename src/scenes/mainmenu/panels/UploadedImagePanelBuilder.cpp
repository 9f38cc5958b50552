#include "scenes/mainmenu/panels/UploadedImagePanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/reward/TapController.h"
#include "posting/reward/VLDisplayImage.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostPictureBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }
engine::Color Quiet() { return Look().palette.at("textSecondary"); }

engine::Text& LeftLabel(engine::Node& node, TextStyle style, engine::Color color) {
    engine::Text& text = UiFactory::Label(node, "", style, color, engine::TextAlignment::MiddleLeft);
    UiFactory::Flexible(node, 1.0f, -1.0f);
    return text;
}

// An icon and the number beside it.
engine::Text& Count(engine::Node& stats, const std::string& name, const std::string& icon) {
    engine::Node& group = stats.AddChild(name);
    UiFactory::Row(group, Look().spacing.small);
    UiFactory::Icon(group, "Icon", icon, Look().card.iconSize);
    engine::Text& count = UiFactory::Label(group.AddChild("Count"), "0", TextStyle::Number, Ink());
    count.SetBold(true);
    return count;
}

}  // namespace

engine::Node& UploadedImagePanelBuilder::Build(engine::Node& screen, const std::string& name,
                                               VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Your Post", true);
    auto& display = screen.AddComponent<VLDisplayImage>();
    display.NavigationSystem = &navigation;
    display.PlayerData = &GameDataAssets::PlayerData();
    display.DisplayData = &GameDataAssets::DisplayImage();
    display.rewardListData = &GameDataAssets::RewardLists();
    display.avatarIcons = GameDataAssets::AvatarIcons().avatarSprite;
    display.backButton = page.header.back;
    page.header.back->onClick.AddListener(engine::Guard(display, [&display] { display.CloseImage(); }));

    engine::Node& author = page.content.AddChild("Author");
    UiFactory::Row(author, Look().spacing.small);
    display.AvatarLogo = &UiFactory::Icon(author, "Avatar", "", AvatarSize);
    engine::Text& username = LeftLabel(author.AddChild("Name"), TextStyle::Heading, Ink());
    username.SetBold(true);
    display.AvatarNameText = &username;

    BuildPicture(page.content, display);
    display.DescriptionText = &LeftLabel(page.content.AddChild("Description"), TextStyle::Body, Ink());
    BuildStats(page.content, display);
    BuildRows(page.content, display);

    // The tap hint the screen points at its share button with.
    engine::Node& templates = page.node.AddChild("Templates");
    templates.SetActive(false);
    engine::Node& hint = templates.AddChild("TapHint");
    UiFactory::Picture(hint, "TutorialFingerDown");
    hint.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    auto& tap = screen.AddComponent<TapController>();
    tap.hintTemplate = &hint;
    display.tapController = &tap;
    return page.node;
}

void UploadedImagePanelBuilder::BuildPicture(engine::Node& content, VLDisplayImage& display) {
    engine::Node& picture = content.AddChild("Picture");
    UiFactory::Picture(picture, Look().card.sprite);
    UiFactory::Sized(picture, -1.0f, PictureHeight);
    engine::Node& frame = UiFactory::Fill(picture, "Frame", engine::Padding::All(Look().card.padding));
    display.postImageConstructor = &PostPictureBuilder::Build(frame);

    // Over the layers: the placeholder of a picture that could not be had.
    engine::Image& own = UiFactory::Picture(UiFactory::Fill(frame, "DisplayImage"), "");
    own.GetNode().SetActive(false);
    display.displayImage = &own;
}

void UploadedImagePanelBuilder::BuildStats(engine::Node& content, VLDisplayImage& display) {
    engine::Node& stats = content.AddChild("Stats");
    UiFactory::Row(stats, Look().spacing.medium);
    display.LikesText = &Count(stats, "Likes", "IconLike");
    display.CommentsAmountText = &Count(stats, "Comments", "IconComment");
    UiFactory::Flexible(stats.AddChild("Space"), 1.0f, -1.0f);

    engine::Button& boost =
        UiFactory::Button(stats.AddChild("BoostButton"), ButtonKind::Primary, "Boost", "IconBoost");
    boost.onClick.AddListener(engine::Guard(display, [&display] { display.BoostPopup(); }));
    display.boostButton = &boost.GetNode();

    const Theme::Header& round = Look().header;
    engine::Button& share =
        UiFactory::RoundButton(stats.AddChild("ShareButton"), round.backSprite, "IconShare", round.backSize);
    share.onClick.AddListener(engine::Guard(display, [&display] { display.CheckShareTap(); }));
    display.ShareButtonTransform = &share.GetNode();
}

void UploadedImagePanelBuilder::BuildRows(engine::Node& content, VLDisplayImage& display) {
    engine::Node& rows = content.AddChild("Comments");
    UiFactory::Column(rows, Look().spacing.small);
    for (int i = 0; i < VLDisplayImage::CommentCount; ++i) {
        const std::string name = VLDisplayImage::RowPrefix + std::to_string(i);
        engine::Node& row = rows.AddChild(name);
        UiFactory::Row(row, Look().spacing.small);
        display.commentUserImages.emplace_back(&UiFactory::Icon(row, "Avatar", "", RowAvatarSize));
        engine::Node& lines = row.AddChild("Lines");
        UiFactory::Column(lines, 0.0f);
        UiFactory::Flexible(lines, 1.0f, -1.0f);
        engine::Text& by = LeftLabel(lines.AddChild("Name"), TextStyle::Caption, Quiet());
        by.SetBold(true);
        display.commentsUsername.emplace_back(&by);
        display.CommentsText.emplace_back(&LeftLabel(lines.AddChild("Text"), TextStyle::Body, Ink()));
        row.SetActive(false);
        platform::Views::Current().Register(VLDisplayImage::RowCategory, name, row);
    }
}

}  // namespace vellora
