/*
 * Generates the game's popup templates from a table instead of building each by hand. Layouts
 * describes every popup as text, slot counts and button labels, and BuildTemplate stacks those
 * parts down a card while a running offset tracks where the next one starts. Each label, picture
 * and button is also added to the registered popup as a slot. Slots are numbered by the order in
 * which they are added, so changing a count or the order of buttons in the table changes what the
 * code filling that popup has to pass.
 */
#include "scenes/PopupTemplatesBuilder.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "scenes/UiFactory.h"

namespace vellora {

namespace {

constexpr float CardWidth = 460.0f;
constexpr float Padding = 24.0f;
// The usable width between the paddings: 460 - 2 * 24 = 412.
constexpr float Inner = CardWidth - 2.0f * Padding;
constexpr float Gap = 14.0f;
constexpr float TitleHeight = 44.0f;
constexpr float MessageHeight = 96.0f;
constexpr float PictureSize = 60.0f;
constexpr float PictureGap = 10.0f;
constexpr int PicturesPerRow = 6;
constexpr float ButtonHeight = 56.0f;
constexpr float ButtonGap = 12.0f;

// How many of `count` items one row takes, and how many rows they fill.
int Rows(int count, int perRow) { return (count + perRow - 1) / perRow; }

// The x of item `column` of a centred row of `inRow` items `width` wide.
float RowX(int column, int inRow, float width, float gap) {
    // Positions are centres measured from the middle of the row. Two columns 199 wide with a gap
    // of 14 make a row of 412, so column 0 lies at -206 + 99.5 = -106.5 and column 1 at 106.5.
    const float rowWidth = static_cast<float>(inRow) * width + static_cast<float>(inRow - 1) * gap;
    return -rowWidth / 2.0f + static_cast<float>(column) * (width + gap) + width / 2.0f;
}

}  // namespace

const std::vector<std::string>& PopupTemplatesBuilder::UploadPopupNames() {
    static const std::vector<std::string> names{"UploadWaitPopUp", "UploadRewardPopUp", "UploadPremiumRewardPopUp"};
    return names;
}

// The trailing numbers are labels, then images. Flags left out stay false, and a row that needs
// only dimmingPictures must still spell out the false before it. The upload rows take their names
// from UploadPopupNames, so the navigation and the templates can't drift apart.
std::vector<PopupTemplatesBuilder::Layout> PopupTemplatesBuilder::Layouts() {
    const auto& upload = UploadPopupNames();
    return {
        {"WarningMessagePopUp", "", "", 1, 0, {"OK", "Close"}, true},
        {"ComingSoonPopUp", "Coming Soon", "This part of Vellora is on its way. Check back soon!", 0, 0, {"Close"}},
        {"BetaTestPopUp", "Welcome to the Beta",
         "Thank you for testing Vellora! Some things may still change before the full release.", 0, 0, {"Got It"}},
        {"SarcasmModePopUp", "Sarcasm Mode", "Should your followers comment with a pinch of sarcasm?", 0, 0,
         {"Off", "On", "Continue"}},
        {"StoryPopUp", "Your Story", "", 3, 0, {"Start"}},
        {"InfoPopUp", "", "", 1, 0, {"Close"}},
        {"ForceUpdatePopUp", "Update Required",
         "A new version of Vellora is available. Update the game to keep playing.", 0, 0, {"Update"}},
        {"FeedbackPopup", "How do you like Vellora?", "", 0, 10,
         {"Hate It", "Okayish", "It's Good", "Like It", "Love It"}, false, true},
        {"FeedbackFeatureReqBugPopUp", "Tell Us More", "What would you like to send us?", 0, 0,
         {"Feedback", "Feature Request", "Bug Report", "Not Now"}},
        {"QueueUploadInProgressPopUp", "", "", 1, 1, {"Finish Now", "Close"}, true},
        {"DeveloperMessagePopUp", "From the Developer",
         "Thank you for posting on Vellora! Follow the developer for news about the game.", 0, 0,
         {"Follow", "Close"}},
        {upload[0], "Upload in Progress", "", 1, 1, {"Upload Now", "Close"}, true},
        {upload[1], "Upload Rewards", "", 2, 0, {"Collect"}},
        {upload[2], "Upload Rewards", "", 3, 0, {"Collect"}},
        {"LevelUpPopUp", "Level Up!", "", 1, 6, {"Continue"}},
        {"BuyVelloraMoneyPopUp", "Exchange", "", 3, 0, {"Exchange", "Close"}},
        {"BuyCoinsStorePopUp", "Vellora Money", "", 1, 0,
         {"Pack 1", "Pack 2", "Pack 3", "Pack 4", "Pack 5", "Pack 6", "Close"}},
        {"BuyTravelGamePopUp", "Verified Travel Photo", "", 1, 0, {"Buy", "Close"}},
        {"IAPPopUp", "Purchase Complete", "", 2, 0, {"OK"}},
        {"InvoicePopUp", "Invoice", "", 10, 5, {"Pay", "Close"}},
        {"WardrobeItemNotAvailablePopUp", "", "", 1, 1, {"OK"}},
        {"InviteFriendsPopUp", "Invite Friends",
         "Invite your friends to Vellora and grow your followers together!", 0, 0, {"Invite", "Close"}},
        {"NotificationPopup", "Notification", "", 2, 1, {"Open", "Close"}},
    };
}

void PopupTemplatesBuilder::Build(engine::Node& layer) {
    for (const Layout& layout : Layouts()) BuildTemplate(layer, layout);
}

void PopupTemplatesBuilder::BuildTemplate(engine::Node& layer, const Layout& layout) {
    engine::Node& root = UiFactory::Fill(layer, layout.name);
    UiFactory::Box(root, UiFactory::Shade);  // keeps taps from what lies below
    // The height stays 0 until all the parts are placed; the last line of this method sets it.
    engine::Node& card = UiFactory::Child(root, "Card", UiFactory::Middle, {}, {CardWidth, 0.0f});
    UiFactory::Box(card, UiFactory::White);
    // The layout's name is also the key the popup is registered under, so renaming a row affects
    // whoever asks for it by name.
    platform::Popup& popup = platform::Views::Current().RegisterTemplate(layout.name, root);

    // y: how far below the card's top the next part starts.
    float y = Padding;
    // The offset is captured by reference and read at each call, so y has to be set before place
    // is called. It is negated because the parts hang down from the card's top.
    auto place = [&card, &y](const std::string& name, float x, float width, float height) -> engine::Node& {
        return UiFactory::Child(card, name, UiFactory::Top, {x, -y}, {width, height});
    };

    // An empty title or message takes up no room, and the next part moves up into its place.
    if (!layout.title.empty()) {
        UiFactory::Label(place("Title", 0.0f, Inner, TitleHeight), layout.title, 28, UiFactory::Ink).SetBold(true);
        y += TitleHeight + Gap;
    }
    if (!layout.message.empty()) {
        UiFactory::Label(place("Message", 0.0f, Inner, MessageHeight), layout.message, 22, UiFactory::Muted);
        y += MessageHeight + Gap;
    }

    if (layout.labels > 0) {
        // Many numbers (an invoice) go in two columns of smaller lines.
        const int columns = layout.labels > 4 ? 2 : 1;
        // An invoice has 10 labels: two columns, each (412 - 14) / 2 = 199 wide, in 5 rows of
        // height 40.
        const float height = columns == 1 ? 56.0f : 40.0f;
        const float width = columns == 1 ? Inner : (Inner - Gap) / 2.0f;
        const int rows = Rows(layout.labels, columns);
        const float top = y;
        for (int i = 0; i < layout.labels; ++i) {
            // Recomputed from the fixed top for each item, because items of one row share the same
            // y.
            y = top + static_cast<float>(i / columns) * (height + 4.0f);
            engine::Node& node = place("Label" + std::to_string(i), RowX(i % columns, columns, width, Gap), width, height);
            popup.AddLabelSlot(UiFactory::Label(node, "", columns == 1 ? 24 : 20, UiFactory::Ink));
        }
        // Takes back the 4 left after the last row and adds the gap between parts. The invoice's 5
        // rows advance y by 5 * 44 - 4 + 14 = 230.
        y = top + static_cast<float>(rows) * (height + 4.0f) - 4.0f + Gap;
    }

    if (layout.images > 0) {
        // With dimming, images counts pictures and overlays together and has to be even, so that
        // every overlay has a frame. The feedback popup's 10 give 5 pictures in slots 0 to 4 and
        // their overlays in slots 5 to 9.
        const int pictures = layout.dimmingPictures ? layout.images / 2 : layout.images;
        const int perRow = std::min(pictures, PicturesPerRow);
        const float top = y;
        std::vector<engine::Node*> frames;
        for (int i = 0; i < pictures; ++i) {
            const int row = i / perRow;
            // A last row that isn't full is centred by its own count: 8 pictures would make a row
            // of 6 and a centred row of 2.
            const int inRow = std::min(perRow, pictures - row * perRow);
            y = top + static_cast<float>(row) * (PictureSize + PictureGap);
            engine::Node& frame = place("Picture" + std::to_string(i), RowX(i % perRow, inRow, PictureSize, PictureGap),
                                        PictureSize, PictureSize);
            UiFactory::Box(frame, UiFactory::Picture);
            engine::Node& picture = UiFactory::Child(frame, "Image", UiFactory::Middle, {}, {52.0f, 52.0f});
            popup.AddImageSlot(UiFactory::Box(picture, UiFactory::White));
            frames.push_back(&frame);
        }
        // The overlays come in a second pass so that all the picture slots are numbered before
        // them. Overlay i belongs to frame i - pictures.
        for (int i = pictures; i < layout.images; ++i) {
            engine::Node& dim = UiFactory::Fill(*frames[static_cast<std::size_t>(i - pictures)], "Dim");
            popup.AddImageSlot(UiFactory::Box(dim, UiFactory::Shade));
            dim.SetActive(false);
        }
        y = top + static_cast<float>(Rows(pictures, perRow)) * (PictureSize + PictureGap) - PictureGap + Gap;
    }

    const int count = static_cast<int>(layout.buttons.size());
    if (count > 0) {
        // Four buttons form two rows of two, each 200 wide. Other counts go up to three in a row,
        // so the seven of the coin store fall into rows of 3, 3 and 1.
        const int perRow = count == 4 ? 2 : std::min(count, 3);
        const float width = (Inner - static_cast<float>(perRow - 1) * ButtonGap) / static_cast<float>(perRow);
        const float top = y;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow;
            const int inRow = std::min(perRow, count - row * perRow);
            y = top + static_cast<float>(row) * (ButtonHeight + ButtonGap);
            const std::string& label = layout.buttons[static_cast<std::size_t>(i)];
            engine::Node& node =
                place("Button" + std::to_string(i), RowX(i % perRow, inRow, width, ButtonGap), width, ButtonHeight);
            // The quiet colour depends on the exact text "Close"; a reworded label would turn into
            // an accent button.
            engine::Button& button =
                UiFactory::Button(node, label, label == "Close" ? UiFactory::Quiet : UiFactory::Accent, 22);
            popup.AddButtonSlot(button);
            // The label slots are already in by now, so this one gets the index layout.labels. In
            // the warning popup slot 0 is the message and slot 1 the text on the first button. It
            // relies on the button's text sitting in a child named "Label".
            if (i == 0 && layout.buttonTextSlot) {
                popup.AddLabelSlot(*node.Find("Label")->GetComponent<engine::Text>());
            }
        }
        y = top + static_cast<float>(Rows(count, perRow)) * (ButtonHeight + ButtonGap) - ButtonGap + Gap;
    }
    // Every part ended by adding a gap, so the last one is exchanged for the bottom padding. The
    // invoice runs 24, 82 after the title, 312 after the labels, 386 after the pictures, 456 after
    // the buttons, and ends at a card height of 466.
    y += Padding - Gap;
    card.Rect().sizeDelta.y = y;
}

}  // namespace vellora
