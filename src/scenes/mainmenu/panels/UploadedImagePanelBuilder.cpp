/*
 * Builds the reward page as a tree of nodes and hands each finished control to the component that
 * runs it. Build puts VLDisplayImage on the screen node, then fills its fields part by part:
 * author, picture, caption, counts, comment rows and tap hint. The share popup has to exist before
 * the counts row, because that row's share button calls the VLScreenshotManager which the popup
 * step returns. ConnectServices is a separate, later step: it finds the built page by its path and
 * needs a services node that already holds the invite manager.
 */
#include "scenes/mainmenu/panels/UploadedImagePanelBuilder.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/reward/TapController.h"
#include "posting/reward/VLDisplayImage.h"
#include "posting/share/VLScreenshotManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/PostPictureBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/invites/InviteManager.h"

namespace vellora {

namespace {

// Asked for on each call and not stored, so a page is styled with the theme that is current while
// it is built.
const Theme& Look() { return Theme::Current(); }
engine::Color Ink() { return Look().palette.at("textPrimary"); }
engine::Color Quiet() { return Look().palette.at("textSecondary"); }

// Gives the text a width weight of 1, so it takes the room its siblings leave and its left edge
// stays put whatever its length. The -1 marks the height as not set here.
engine::Text& LeftLabel(engine::Node& node, TextStyle style, engine::Color color) {
    engine::Text& text = UiFactory::Label(node, "", style, color, engine::TextAlignment::MiddleLeft);
    UiFactory::Flexible(node, 1.0f, -1.0f);
    return text;
}

// An icon and the number beside it.
engine::Text& Count(engine::Node& stats, const std::string& name, const std::string& icon) {
    // Returns the number's text and not the group, since the number is the part the display
    // changes later; it reads "0" until then.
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
    // The lambda keeps a reference to display, so it may only run while that component exists; the
    // component goes to Guard together with it.
    page.header.back->onClick.AddListener(engine::Guard(display, [&display] { display.CloseImage(); }));

    engine::Node& author = page.content.AddChild("Author");
    UiFactory::Row(author, Look().spacing.small);
    display.AvatarLogo = &UiFactory::Icon(author, "Avatar", "", AvatarSize);
    engine::Text& username = LeftLabel(author.AddChild("Name"), TextStyle::Heading, Ink());
    username.SetBold(true);
    display.AvatarNameText = &username;

    BuildPicture(page.content, display);
    display.DescriptionText = &LeftLabel(page.content.AddChild("Description"), TextStyle::Body, Ink());
    // The popup goes on the page node and not in the content column. As an argument it is built
    // before the body of BuildStats runs, so the share button there can already bind to it.
    BuildStats(page.content, display, BuildSharePopup(page.node));
    BuildRows(page.content, display);

    // The tap hint the screen points at its share button with.
    engine::Node& templates = page.node.AddChild("Templates");
    // The parent is switched off, so the hint under it stays unseen as a template, without being
    // switched off itself.
    templates.SetActive(false);
    engine::Node& hint = templates.AddChild("TapHint");
    UiFactory::Picture(hint, "TutorialFingerDown");
    hint.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    // On the screen node like the display, and handed to it, so both live equally long and do not
    // depend on the page being active.
    auto& tap = screen.AddComponent<TapController>();
    tap.hintTemplate = &hint;
    display.tapController = &tap;
    return page.node;
}

// The path reads "MainMenu/UploadedImagePanel", so the page is found only if Build was given
// PageName under that parent. The sharing component is looked for on the page node itself, where
// BuildSharePopup puts it. If the scene, the page, the component or the "InviteManager" node is
// not there, nothing is changed, so a call made too early has to be repeated.
void UploadedImagePanelBuilder::ConnectServices(engine::Node& services) {
    engine::Scene* scene = services.GetScene();
    engine::Node* page = scene ? scene->Find(std::string(PageParent) + "/" + PageName) : nullptr;
    auto* sharing = page ? page->GetComponent<VLScreenshotManager>() : nullptr;
    engine::Node* invites = services.Find("InviteManager");
    if (sharing && invites) sharing->inviteManager = invites->GetComponent<InviteManager>();
}

// Builds the popup from top to bottom: title, picture, one channel per share type, then Save and
// Close. Fields of the returned component point into this tree, so nodes taken out here must be
// taken out of the component's use too.
VLScreenshotManager& UploadedImagePanelBuilder::BuildSharePopup(engine::Node& page) {
    const Theme& look = Look();
    auto& sharing = page.AddComponent<VLScreenshotManager>();
    sharing.ScreenshotClickEffectsClass = &page.AddComponent<ScreenshotClickEffectsClass>();

    // Over the page, out of its column, on a holder of its own so that the card is a layout of its own too; the
    // flash fades it in and leaves it up until it is closed.
    engine::Node& holder = UiFactory::Fill(page, "Share");
    holder.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    engine::Node& popup = UiFactory::Overlay(holder, "SharePopup");
    sharing.CanvasGroup = &popup.AddComponent<engine::CanvasGroup>();
    engine::Node& card = UiFactory::PopupCard(popup, SharePopupSprite, engine::Padding::All(look.popup.padding),
                                              look.spacing.medium);
    UiFactory::Label(card.AddChild("Title"), "Share your post", TextStyle::Heading, look.popup.titleColor)
        .SetBold(true);
    engine::Node& frame = card.AddChild("Picture");
    UiFactory::Picture(frame, look.card.sprite);
    UiFactory::Sized(frame, -1.0f, SharePictureHeight);
    // Inset by 4 on each side, so the card sprite shows as a rim: of the frame's height of 320 the
    // shot gets 320 - 4 - 4 = 312.
    engine::Image& shot = UiFactory::Picture(UiFactory::Fill(frame, "Shot", engine::Padding::All(4.0f)), "");
    sharing.PopupRawImageTexture = &shot;

    std::vector<std::string> names;
    // Counts on the ShareType values running from 0 without a gap and on Twitter being the last. A
    // type added after Twitter would get no channel until this bound is moved.
    for (int type = 0; type <= static_cast<int>(VLScreenshotManager::ShareType::Twitter); ++type) {
        names.emplace_back(VLScreenshotManager::ShareTypeName(static_cast<VLScreenshotManager::ShareType>(type)));
    }
    // As many columns as names, so all the channels land in one row.
    const std::vector<engine::Node*> channels =
        UiFactory::Grid(card, "Channels", names, static_cast<int>(names.size()));
    const Theme::Header& round = look.header;
    for (std::size_t type = 0; type < channels.size(); ++type) {
        engine::Node& channel = *channels[type];
        UiFactory::Column(channel, look.spacing.small).SetChildAlignment(engine::Alignment::UpperCenter);
        engine::Button& button = UiFactory::RoundButton(channel.AddChild("Button"), round.backSprite, "IconShare",
                                                        round.backSize);
        // Copied into the lambda by value, as the loop counter is gone when the button is pressed.
        // Channels keep the order of names, so the index is the ShareType value: the fourth
        // channel sends 3, which is Twitter.
        const int typeInt = static_cast<int>(type);
        button.onClick.AddListener(
            engine::Guard(sharing, [&sharing, typeInt] { sharing.ShareButtonClicked(typeInt); }));
        UiFactory::Label(channel.AddChild("Name"), names[type], TextStyle::Caption, look.popup.titleColor);
    }

    const std::vector<engine::Node*> buttons = UiFactory::Grid(card, "Buttons", {"Save", "Close"}, 2);
    // The texture is read from sharing at the press and not now, so Save takes the picture held at
    // that moment.
    UiFactory::Button(*buttons[0], ButtonKind::Primary, "Save")
        .onClick.AddListener(engine::Guard(sharing, [&sharing] { sharing.SaveImage(sharing.screenshotTexture); }));
    // Close needs no component, only the popup, so it holds a Ref and tests it before use. It
    // merely switches the popup off, which leaves the tree ready to be shown again.
    const engine::Ref<engine::Node> shown = &popup;
    UiFactory::Button(*buttons[1], ButtonKind::Secondary, "Close").onClick.AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
    popup.SetActive(false);
    return sharing;
}

void UploadedImagePanelBuilder::BuildPicture(engine::Node& content, VLDisplayImage& display) {
    engine::Node& picture = content.AddChild("Picture");
    UiFactory::Picture(picture, Look().card.sprite);
    UiFactory::Sized(picture, -1.0f, PictureHeight);
    engine::Node& frame = UiFactory::Fill(picture, "Frame", engine::Padding::All(Look().card.padding));
    // The layers are built into the frame first; the placeholder made next has to come after them
    // to lie on top.
    display.postImageConstructor = &PostPictureBuilder::Build(frame);

    // Over the layers: the placeholder of a picture that could not be had.
    engine::Image& own = UiFactory::Picture(UiFactory::Fill(frame, "DisplayImage"), "");
    own.GetNode().SetActive(false);
    display.displayImage = &own;
}

// The order of the children is the order from left to right: likes, comments, the spacer, boost,
// share.
void UploadedImagePanelBuilder::BuildStats(engine::Node& content, VLDisplayImage& display,
                                           VLScreenshotManager& sharing) {
    engine::Node& stats = content.AddChild("Stats");
    UiFactory::Row(stats, Look().spacing.medium);
    display.LikesText = &Count(stats, "Likes", "IconLike");
    display.CommentsAmountText = &Count(stats, "Comments", "IconComment");
    // An empty node that takes up the spare width and so pushes the two buttons to the right end
    // of the row.
    UiFactory::Flexible(stats.AddChild("Space"), 1.0f, -1.0f);

    engine::Button& boost =
        UiFactory::Button(stats.AddChild("BoostButton"), ButtonKind::Primary, "Boost", "IconBoost");
    boost.onClick.AddListener(engine::Guard(display, [&display] { display.BoostPopup(); }));
    display.boostButton = &boost.GetNode();

    const Theme::Header& round = Look().header;
    engine::Button& share =
        UiFactory::RoundButton(stats.AddChild("ShareButton"), round.backSprite, "IconShare", round.backSize);
    // One tap does two things: the display checks the tap, then sharing starts on the picture.
    // They are separate listeners because each is guarded by the component it calls.
    share.onClick.AddListener(engine::Guard(display, [&display] { display.CheckShareTap(); }));
    share.onClick.AddListener(engine::Guard(sharing, [&sharing] { sharing.ShareImage(); }));
    display.ShareButtonTransform = &share.GetNode();
}

// Each pass adds one entry to each of the three lists, so index i means the same row in
// commentUserImages, commentsUsername and CommentsText. A row that skipped one of them would shift
// all later rows.
void UploadedImagePanelBuilder::BuildRows(engine::Node& content, VLDisplayImage& display) {
    engine::Node& rows = content.AddChild("Comments");
    UiFactory::Column(rows, Look().spacing.small);
    for (int i = 0; i < VLDisplayImage::CommentCount; ++i) {
        // Serves as both node name and view name; the first row is "Comment0". Whatever reveals a
        // row must form the same name.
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
