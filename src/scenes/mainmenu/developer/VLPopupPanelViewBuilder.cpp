/*
 * Builds the popup's node tree and stores its pieces in the fields of a VLPopupPanel, which works
 * on them later. The tree goes under `popupPanel` while the component sits on `host`, so hiding
 * the card does not switch the component off by itself. Texts start empty and the parts start
 * without height, to be set from the data. The card's root is left hidden.
 */
#include "scenes/mainmenu/developer/VLPopupPanelViewBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popuppanels/VLPopupPanel.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

constexpr float IconSize = 120.0f;
constexpr float SeparatorWidth = 4.0f;
constexpr float ShareSize = 56.0f;

// A part of the card that takes no height yet. The layout element is returned, and not the node,
// because it is what the panel needs to set the height; the node is reached through GetNode.
engine::LayoutElement& Part(engine::Node& column, const std::string& name) {
    engine::Node& part = column.AddChild(name);
    return UiFactory::Sized(part, -1.0f, 0.0f);
}

// A thin upright line as tall as a primary button, in the colour of the message text.
engine::Node& Separator(engine::Node& row, const std::string& name) {
    engine::Node& line = row.AddChild(name);
    UiFactory::Sized(line, SeparatorWidth, Theme::Current().ButtonStyle(ButtonKind::Primary).height);
    UiFactory::Picture(line, "Panel").SetColor(Theme::Current().popup.messageColor);
    return line;
}

}  // namespace

VLPopupPanel& VLPopupPanelViewBuilder::Build(engine::Node& host, engine::Node& popupPanel,
                                             std::shared_ptr<const VLPopupPanelData> data) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    auto& panel = host.AddComponent<VLPopupPanel>();
    panel.PopupData = std::move(data);
    panel.PopupPanel = &popupPanel;

    engine::Node& root = UiFactory::Fill(popupPanel, CardName);
    // Made before the card so that it lies beneath it: a tap beside the card lands on this
    // full-size button.
    engine::Node& background = UiFactory::Fill(root, "Background");
    UiFactory::HitArea(background);
    panel.BackgroundButton = &background.AddComponent<engine::Button>();

    engine::Node& card = UiFactory::Pinned(root, "Panel", {0.5f, 0.5f}, {style.width, 560.0f});
    // The card takes the taps on its own area; otherwise they would go through to the background
    // button behind it.
    UiFactory::Picture(card, style.sprite).SetRaycastTarget(true);
    UiFactory::Column(card, look.spacing.small, engine::Padding::All(style.padding));
    panel.PanelTransform = &card;

    engine::LayoutElement& top = Part(card, "Top");
    panel.TopElement = &top;
    UiFactory::Row(top.GetNode(), look.spacing.small).SetChildAlignment(engine::Alignment::MiddleRight);
    panel.ButtonVerticalLineObject[3] = &Separator(top.GetNode(), "Separator3");
    engine::Node& close = top.GetNode().AddChild("Button3");
    panel.Buttons[3] = &UiFactory::RoundButton(close, style.closeSprite, style.closeIcon, style.closeSize);
    panel.ButtonObject[3] = &close;

    engine::LayoutElement& iconPart = Part(card, "IconPart");
    panel.IconElement = &iconPart;
    engine::Node& raw = UiFactory::Pinned(iconPart.GetNode(), "RawIcon", {0.5f, 0.5f}, {IconSize, IconSize});
    panel.RawIcon = &UiFactory::Picture(raw, "AppIcon");
    // Hidden at first, as are the wardrobe picture, the share buttons and the bottom buttons
    // below; the main icon and its outline are not.
    raw.SetActive(false);

    engine::LayoutElement& middle = Part(card, "Middle");
    panel.MiddleElement = &middle;
    // Larger than the icon by the small spacing on every side and made before it, so that a rim
    // shows around the icon.
    engine::Node& outline = UiFactory::Pinned(middle.GetNode(), "Outline", {0.5f, 0.5f},
                                              {IconSize + 2 * look.spacing.small, IconSize + 2 * look.spacing.small});
    UiFactory::Picture(outline, "ButtonRound");
    panel.PopupOutline = &outline;
    engine::Node& icon = UiFactory::Pinned(middle.GetNode(), "Icon", {0.5f, 0.5f}, {IconSize, IconSize});
    panel.PopupImage = &UiFactory::Picture(icon, "InformationSprite");
    panel.PopupGradient = &icon.AddComponent<engine::Gradient>();
    // Has the same place and size as the main icon, so the two would cover each other if both were
    // shown.
    engine::Node& wardrobe = UiFactory::Pinned(middle.GetNode(), "WardrobeIcon", {0.5f, 0.5f}, {IconSize, IconSize});
    panel.WardrobeImage = &UiFactory::Picture(wardrobe, "WardrobeIconTop");
    wardrobe.SetActive(false);

    engine::LayoutElement& title = Part(card, "Title");
    panel.TitleElement = &title;
    panel.TitleObject = &title.GetNode();
    panel.Title = &UiFactory::Label(title.GetNode(), "", TextStyle::Heading, style.titleColor);
    panel.Title->SetBold(true);

    engine::LayoutElement& description = Part(card, "Description");
    panel.DescriptionElement = &description;
    panel.Description = &UiFactory::Label(description.GetNode(), "", TextStyle::Body, style.messageColor);

    engine::Node& share = card.AddChild("ShareButtons");
    UiFactory::Row(share, look.spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(share, -1.0f, ShareSize);
    // Each name serves twice, as the node's name and as the icon's sprite.
    for (const char* name : {"IconShare", "IconCamera", "IconFriends"}) {
        engine::Node& button = share.AddChild(name);
        UiFactory::RoundButton(button, "ButtonRound", name, ShareSize);
    }
    panel.ShareButtonGroup = &share;
    share.SetActive(false);

    engine::Node& buttons = card.AddChild("Buttons");
    UiFactory::Row(buttons, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) panel.ButtonVerticalLineObject[i - 1] = &Separator(buttons, "Separator" + std::to_string(i - 1));
        engine::Node& button = buttons.AddChild("Button" + std::to_string(i));
        // Equal weights, so the buttons that are shown share the row's width evenly.
        UiFactory::Flexible(button, 1.0f, -1.0f);
        panel.Buttons[i] = &UiFactory::Button(button, i == 0 ? ButtonKind::Primary : ButtonKind::Secondary, "");
        // Button makes the "Label" child that is looked up here, so the lookup has to follow it.
        panel.ButtonDescription[i] = button.Find("Label")->GetComponent<engine::Text>();
        panel.ButtonObject[i] = &button;
        button.SetActive(false);
    }
    // The lines are hidden apart from the buttons because they are siblings in the row, not
    // children of them.
    for (std::size_t i = 0; i < 2; ++i) panel.ButtonVerticalLineObject[i]->SetActive(false);
    root.SetActive(false);
    return panel;
}

}  // namespace vellora
