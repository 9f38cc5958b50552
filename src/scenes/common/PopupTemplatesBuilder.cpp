/*
 * Turns a table of layouts into popup templates, one per row, and registers each with the views
 * under its name. BuildTemplate stacks a card from top to bottom: art, title, scrolling body,
 * pictures, countdown, buttons. On the way it adds labels, images and buttons to the popup's
 * slots. The order of adding is the order of the slots, so moving a label, picture or button in a
 * layout changes which slot it gets.
 */
#include "scenes/common/PopupTemplatesBuilder.h"

#include <algorithm>

#include "core/time/DisplayTime.h"
#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "posting/hub/UploadInProgressPopUpManager.h"
#include "progression/shop/ViewPurchaseAmount.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

// A close button goes to the card's corner when the popup has other buttons; alone it stays a button.
constexpr const char* CloseLabel = "Close";
// Labels of the buttons that turn an offer down rather than take it.
bool DeclinesOffer(const std::string& label) { return label == "Not Now" || label == "Off"; }
// Many labels (an invoice's numbers) go in two columns.
constexpr int LabelsInOneColumn = 4;

// The money store popup's buttons: each money pack's list price, then the close button.
std::vector<std::string> StorePackButtons() {
    // Button i belongs to pack i of PremiumPacks, and the close button comes last. With three
    // packs, the prices are the first three buttons and the close button is the fourth.
    std::vector<std::string> labels;
    for (const auto& pack : GameDataAssets::Shop().PremiumPacks) {
        labels.push_back(ViewPurchaseAmount::PriceText(pack.MoneyRequired));
    }
    labels.push_back(CloseLabel);
    return labels;
}

}  // namespace

// Layouts reads these names by position: the first is the waiting popup, the second and third are
// the two reward popups. The list is static, so the returned reference stays valid.
const std::vector<std::string>& PopupTemplatesBuilder::UploadPopupNames() {
    static const std::vector<std::string> names{"UploadWaitPopUp", "UploadRewardPopUp", "UploadPremiumRewardPopUp"};
    return names;
}

// Each entry starts with the name, art, title, message, number of labels, pictures and buttons. An
// empty art, title or message gets no node at all; text known only at showing time is counted as a
// label instead.
std::vector<PopupTemplatesBuilder::Layout> PopupTemplatesBuilder::Layouts() {
    const auto& upload = UploadPopupNames();
    const std::vector<std::string> faces{"EmojiHateIt", "EmojiOkayish", "EmojiItsGood", "EmojiLikeIt", "EmojiLoveIt"};
    std::vector<std::string> dimmedFaces;
    // Gives "EmojiHateItDisabled" for "EmojiHateIt". The order of the faces is kept, because
    // BuildTemplate lays dim i over picture i.
    for (const auto& face : faces) dimmedFaces.push_back(face + "Disabled");
    return {
        {"WarningMessagePopUp", "WarningSprite", "", "", 1, {}, {"OK", CloseLabel}, true},
        {"ComingSoonPopUp", "PictureRocket", "Coming Soon", ComingSoonText, 0, {}, {CloseLabel}},
        {"BetaTestPopUp", "PictureGift", "Welcome to the Beta",
         "Thank you for testing Vellora! Some things may still change before the full release.", 0, {}, {"Got It"}},
        {"SarcasmModePopUp", "EmojiOkayish", "Sarcasm Mode", "Should your followers comment with a pinch of sarcasm?",
         0, {}, {"Off", "On", "Continue"}},
        {"StoryPopUp", "DressupGameSprite", "Your Story", "", 3, {}, {"Start"}},
        {"InfoPopUp", "InformationSprite", "", "", 1, {}, {CloseLabel}},
        {"ForceUpdatePopUp", "IconUpload", "Update Required",
         "A new version of Vellora is available. Update the game to keep playing.", 0, {}, {"Update"}},
        {"FeedbackPopup", "", "How do you like Vellora?", "", 0, faces,
         {"Hate It", "Okayish", "It's Good", "Like It", "Love It"}, false, dimmedFaces},
        {"FeedbackFeatureReqBugPopUp", "IconFeedback", "Tell Us More", "What would you like to send us?", 0, {},
         {"Feedback", "Feature Request", "Bug Report", "Not Now"}},
        {"QueueUploadInProgressPopUp", "", "", "", 1, {"QueuePopupDressup"}, {"Finish Now", CloseLabel}, true, {},
         true},
        {"DeveloperMessagePopUp", "AppIcon", "From the Developer",
         "Thank you for posting on Vellora! Follow the developer for news about the game.", 0, {},
         {"Follow", CloseLabel}},
        {upload[0], "", "Upload in Progress", "", 1, {"PictureHourglass"}, {"Upload Now", CloseLabel}, true, {}, true},
        {upload[1], "PictureGift", "Upload Rewards", "", 2, {}, {"Collect", "Boost"}},
        {upload[2], "PictureGift", "Upload Rewards", "", 3, {}, {"Collect", "Boost"}},
        {"LevelUpPopUp", "PictureTrophy", "Level Up!", "", 1,
         {"IconStar", "IconCoin", "IconMoney", "IconFollowers", "IconLike", "PictureGift"}, {"Continue"}},
        {"BuyVelloraMoneyPopUp", "IconMoney", "Exchange", "", 3, {}, {"Exchange", CloseLabel}},
        {"BuyCoinsStorePopUp", "IconMoney", "Vellora Money", "", 1, {}, StorePackButtons()},
        {"BuyTravelGamePopUp", "TravelGameSprite", "Verified Travel Photo", "", 1, {}, {"Buy", CloseLabel}},
        {"IAPPopUp", "IconMoney", "Purchase Complete", "", 2, {}, {"OK"}},
        {"WardrobeItemNotAvailablePopUp", "", "", "", 1, {"IconDressup"}, {"OK"}},
        {"InviteFriendsPopUp", "IconFriends", "Invite Friends",
         "Invite your friends to Vellora and grow your followers together!", 0, {}, {"Invite", CloseLabel}},
        {"NotificationPopup", "", "Notification", "", 2, {"IconNotifications"}, {"Open", CloseLabel}},
    };
}

void PopupTemplatesBuilder::Build(engine::Node& layer) {
    for (const Layout& layout : Layouts()) BuildTemplate(layer, layout);
}

// Nothing here shows the popup; the result is a template with its slots filled in order. The theme
// is read once, so a template keeps the look that was current when it was built.
void PopupTemplatesBuilder::BuildTemplate(engine::Node& layer, const Layout& layout) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    engine::Node& root = UiFactory::Overlay(layer, layout.name);  // keeps taps from what lies below
    engine::Node& card =
        UiFactory::PopupCard(root, style.sprite, engine::Padding::All(style.padding), look.spacing.medium);
    platform::Popup& popup = platform::Views::Current().RegisterTemplate(layout.name, root);

    if (!layout.art.empty()) UiFactory::Icon(card, "Art", layout.art, style.artSize);
    if (!layout.title.empty()) {
        UiFactory::Label(card.AddChild("Title"), layout.title, TextStyle::Heading, style.titleColor).SetBold(true);
    }

    // The body is left out when it would be empty, so the column has no gap for it.
    if (!layout.message.empty() || layout.labels > 0) {
        engine::Node& body = UiFactory::ScrollingColumn(card, "Body", style.maxBodyHeight);
        if (!layout.message.empty()) {
            UiFactory::Label(body.AddChild("Message"), layout.message, TextStyle::Body, style.messageColor);
        }
        std::vector<engine::Node*> labels;
        // Five labels, for example, make a grid two wide in the smaller caption size, while four
        // stay in one column at body size. The slot order is the same both ways.
        if (layout.labels > LabelsInOneColumn) {
            std::vector<std::string> names;
            for (int i = 0; i < layout.labels; ++i) names.push_back("Label" + std::to_string(i));
            labels = UiFactory::Grid(body, "Labels", names, 2);
        } else {
            for (int i = 0; i < layout.labels; ++i) labels.push_back(&body.AddChild("Label" + std::to_string(i)));
        }
        const TextStyle size = layout.labels > LabelsInOneColumn ? TextStyle::Caption : TextStyle::Body;
        for (engine::Node* node : labels) popup.AddLabelSlot(UiFactory::Label(*node, "", size, style.titleColor));
    }

    if (!layout.pictures.empty()) {
        engine::Node& row = card.AddChild("Pictures");
        UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
        std::vector<engine::Node*> frames;
        for (std::size_t i = 0; i < layout.pictures.size(); ++i) {
            engine::Node& frame = row.AddChild("Picture" + std::to_string(i));
            // Only a preferred size: a long row of pictures shrinks to the card.
            auto& element = frame.AddComponent<engine::LayoutElement>();
            element.SetPreferredWidth(style.pictureSize);
            element.SetPreferredHeight(style.pictureSize);
            UiFactory::Picture(frame, style.pictureFrameSprite);
            // The slot gets the inner picture and not the frame, so changing the popup's image
            // leaves the frame as it is.
            engine::Node& picture = UiFactory::Fill(frame, "Image", engine::Padding::All(look.spacing.small));
            popup.AddImageSlot(UiFactory::Picture(picture, layout.pictures[i]));
            frames.push_back(&frame);
        }
        // Dims take the image slots after all the pictures: with five faces, the first five slots
        // are the faces and the next five their dims. A layout may have fewer dims than pictures,
        // and surplus dims are ignored.
        for (std::size_t i = 0; i < layout.dims.size() && i < frames.size(); ++i) {
            engine::Node& dim = UiFactory::Fill(*frames[i], "Dim", engine::Padding::All(look.spacing.small));
            popup.AddImageSlot(UiFactory::Picture(dim, layout.dims[i]));
            // Starts hidden, so the plain picture shows until something turns its dim on.
            dim.SetActive(false);
        }
    }

    // The time label is written by DisplayTime and takes no label slot. The manager goes on the
    // popup's root and is given the countdown to drive.
    if (layout.countdown) {
        engine::Node& line = card.AddChild("Countdown");
        auto& countdown = line.AddComponent<DisplayTime>();
        countdown.oneLineTime = true;
        countdown.timeText = {&UiFactory::Label(line, "", TextStyle::Heading, style.titleColor)};
        root.AddComponent<UploadInProgressPopUpManager>().displayTime = &countdown;
    }

    // The buttons in slot order; a close button among others sits in the card's corner.
    const std::size_t count = layout.buttons.size();
    std::vector<std::string> inRows;
    for (std::size_t i = 0; i < count; ++i) {
        // Names carry the button's index in the layout, not its place in the grid. For "Follow"
        // and "Close", only "Button0" goes in the grid and "Button1" is pinned to the corner; a
        // close button on its own stays in the grid.
        if (layout.buttons[i] != CloseLabel || count == 1) inRows.push_back("Button" + std::to_string(i));
    }
    // Four buttons make two rows of two instead of three and one. Otherwise a row holds up to
    // three, so five give three and two, and a single button has the full row.
    const int perRow = inRows.size() == 4 ? 2 : static_cast<int>(std::min<std::size_t>(inRows.size(), 3));
    std::vector<engine::Node*> cells;
    if (!inRows.empty()) cells = UiFactory::Grid(card, "Buttons", inRows, perRow);
    // Counts grid cells apart from i, since a corner button uses up an index but no cell.
    std::size_t cell = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& label = layout.buttons[i];
        // The exact opposite of the test that filled `inRows`, so there is one cell for each
        // button that gets past this branch. Change the two together.
        if (label == CloseLabel && count > 1) {
            engine::Node& node = UiFactory::Pinned(card, "Button" + std::to_string(i), {1.0f, 1.0f},
                                                   {style.closeSize, style.closeSize},
                                                   {-look.spacing.medium, -look.spacing.medium});
            // Keeps the corner button out of the card's column.
            node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
            popup.AddButtonSlot(UiFactory::RoundButton(node, style.closeSprite, style.closeIcon, style.closeSize));
            continue;
        }
        engine::Node& node = *cells[cell++];
        // A close button that gets here is the popup's only one, and it is drawn as secondary,
        // like the labels that decline.
        const ButtonKind kind = DeclinesOffer(label) || label == CloseLabel ? ButtonKind::Secondary : ButtonKind::Primary;
        popup.AddButtonSlot(UiFactory::Button(node, kind, label));
        // Lets the first button's text be changed like a label. It comes after the body's labels,
        // so with one label it is the second slot. A close button in the corner never gets here,
        // so the first button must be an ordinary one for this to work.
        if (i == 0 && layout.buttonTextSlot) popup.AddLabelSlot(*node.Find("Label")->GetComponent<engine::Text>());
    }
}

}  // namespace vellora
