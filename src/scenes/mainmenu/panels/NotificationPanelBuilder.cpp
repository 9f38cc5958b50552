/*
 * Builds the notifications page around two components on the page node. The adapter gets the list
 * and the card for an empty list, while the panel gets the adapter and handles the back and clear
 * buttons. BuildRow makes a single hidden row with three looks on top of each other, each made by
 * BuildLook and wired to the row's NotificationItemManager. That finished row then goes to
 * ScrollList::Add, together with the shape that sets height, spacing and padding.
 */
#include "scenes/mainmenu/panels/NotificationPanelBuilder.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/scrolllist/ScrollList.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "social/notifications/NotificationItemManager.h"
#include "social/notifications/NotificationItemViewsHolder.h"
#include "social/notifications/NotificationPanelManager.h"
#include "social/notifications/NotificationScrollViewAdapter.h"

namespace vellora {

namespace {

const Theme& Look() { return Theme::Current(); }

// 96 - 32 = 64, so a picture centred in the row keeps 16 free above and below. It follows
// RowHeight when that changes.
constexpr float PictureSize = NotificationPanelBuilder::RowHeight - 32.0f;
constexpr float DotSize = 14.0f;

// Carries the parts of one look from BuildLook to BuildRow. The references point at objects held
// by the node tree, so their addresses stay good after this struct is gone.
struct LookParts {
    engine::Node& group;
    engine::Button& button;
    engine::Text& text;
    engine::Text& time;
};

// A look of a row: a card that is one button, `picture` at its left, then the text over the time.
LookParts BuildLook(engine::Node& row, const std::string& name, const std::string& picture, engine::Image*& image) {
    const Theme& look = Look();
    // Each look fills the whole row, so the three lie over one another and only one should be
    // active at a time.
    engine::Node& group = UiFactory::Fill(row, name);
    UiFactory::Picture(group, look.card.sprite).SetRaycastTarget(true);  // the whole card takes the tap
    UiFactory::Row(group, look.spacing.medium, engine::Padding::All(look.card.padding))
        .SetChildAlignment(engine::Alignment::MiddleLeft);
    engine::Button& button = group.AddComponent<engine::Button>();
    // The picture goes out through the reference parameter because LookParts does not carry it.
    image = &UiFactory::Icon(group, "Picture", picture, PictureSize);
    engine::Node& words = group.AddChild("Words");
    UiFactory::Flexible(words, 1.0f, -1.0f);
    UiFactory::Column(words, 0.0f).SetChildAlignment(engine::Alignment::MiddleLeft);
    engine::Text& text =
        UiFactory::Label(words.AddChild("Text"), " ", TextStyle::Body, look.card.titleColor, engine::TextAlignment::MiddleLeft);
    engine::Text& time = UiFactory::Label(words.AddChild("Time"), " ", TextStyle::Caption,
                                          look.palette.at("textSecondary"), engine::TextAlignment::MiddleLeft);
    return {group, button, text, time};
}

engine::Node& BuildRow(engine::Node& parent) {
    engine::Node& row = parent.AddChild("Row");
    auto& holder = row.AddComponent<NotificationItemViewsHolder>();
    auto& item = row.AddComponent<NotificationItemManager>();
    // The holder gets at the looks through this link to the item manager on the same node.
    holder._notificationItemManager = &item;
    item.assetBundleData = &GameDataAssets::AvatarIcons();

    // Reused for all three looks, and each BuildLook call overwrites it, so a picture that is
    // needed later must be stored before the next call. The basic and upload pictures are kept.
    // The special look's gift picture stays the same, so it is not stored.
    engine::Image* image = nullptr;
    LookParts basic = BuildLook(row, "Basic", "", image);
    item.basicNotification = &basic.group;
    item.basicNotificationButton = &basic.button;
    item.basicNotificationText = &basic.text;
    item.basicNotificationTime = &basic.time;
    item.basicNotificationAvatar = image;
    // Added after the picture and the words, so it ends up last in the row, at the right. Only the
    // basic look has such a dot.
    engine::Node& dot = basic.group.AddChild("UnreadDot");
    UiFactory::Sized(dot, DotSize, DotSize);
    UiFactory::Picture(dot, "BadgeDot");
    item.basicUnreadIndicator = &dot;

    LookParts special = BuildLook(row, "Special", "PictureGift", image);
    item.specialNotification = &special.group;
    item.specialNotificationButton = &special.button;
    item.specialNotificationText = &special.text;
    item.specialNotificationTime = &special.time;

    LookParts upload = BuildLook(row, "Upload", "DressupGameSprite", image);
    item.uploadNotification = &upload.group;
    item.uploadNotificationButton = &upload.button;
    item.uploadNotificationText = &upload.text;
    item.uploadNotificationTime = &upload.time;
    // Kept along with the four sprite names below, so the picture can be changed to suit the kind
    // of upload. The dress-up sprite is just the one it starts with.
    item.uploadNotificationImage = image;
    item.dressupSprite = "DressupGameSprite";
    item.memeSprite = "MemeGameSprite";
    item.travelSprite = "TravelGameSprite";
    item.foodSprite = "FoodGameSprite";

    // Basic remains the active look inside the template, while the row itself is hidden because it
    // only serves as a pattern.
    special.group.SetActive(false);
    upload.group.SetActive(false);
    row.SetActive(false);
    return row;
}

}  // namespace

NotificationPanelManager& NotificationPanelBuilder::Build(engine::Node& screen, const std::string& name) {
    const Theme& look = Look();
    UiFactory::PageParts page = UiFactory::Page(screen, name, Title, true);
    // The adapter is made first so that the panel can be pointed at it. Both live on the page node
    // and so share its lifetime.
    auto& adapter = page.node.AddComponent<NotificationScrollViewAdapter>();
    auto& panel = page.node.AddComponent<NotificationPanelManager>();
    panel.scrollViewAdapter = &adapter;
    page.header.back->onClick.AddListener(engine::Guard(panel, [&panel] { panel.BackButtonClicked(); }));

    engine::Node& clearAll = page.content.AddChild("ClearAllButton");
    engine::Button& clear = UiFactory::Button(clearAll, ButtonKind::Secondary, ClearAllText);
    clear.onClick.AddListener(engine::Guard(panel, [&panel] { panel.MarkAllNotificationAsRead(); }));
    panel.clearAllButton = &clear;

    // Over the list, which takes the rest of the page.
    engine::Node& empty = UiFactory::Card(page.content, "NoNotifications");
    UiFactory::Icon(empty, "Picture", "IconNotifications", look.panel.emptySize);
    UiFactory::Label(empty.AddChild("Message"), EmptyText, TextStyle::Body, look.card.textColor);
    empty.SetActive(false);
    // The adapter, which also has the list, holds the message card, so one component can switch
    // between the two.
    adapter.noNotificationsPanel = &empty;
    engine::Node& listNode = page.content.AddChild("List");
    // The list takes whatever height the rest of the page leaves. It becomes shorter while the
    // message card above it is shown.
    UiFactory::Flexible(listNode, 1.0f, 1.0f);
    engine::Node& row = BuildRow(listNode);
    platform::ScrollListShape shape;
    // The same constant fixes PictureSize, so the row's height and its picture change together.
    shape.itemHeight = RowHeight;
    shape.spacing = {0.0f, look.spacing.small};
    shape.padding = engine::Padding::All(look.spacing.small);
    auto& list = platform::ScrollList::Add(listNode, row, shape);
    // Pinned to the middle of the list's top edge and moved 48 inwards, so it shows inside the
    // list area.
    engine::Node& refreshing = UiFactory::Pinned(listNode, "Refreshing", {0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -48.0f});
    UiFactory::Picture(refreshing, "LoadingCover");
    refreshing.SetActive(false);
    // Only the first of the two indicators is supplied. It starts hidden and belongs to the pull
    // gesture from here on.
    list.Pull().SetIndicators(&refreshing, nullptr);
    adapter.list = &list;

    return panel;
}

}  // namespace vellora
