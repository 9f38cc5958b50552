/*
 * Builds the card once and registers it as a popup template, leaving the texts, icons and button
 * actions to whoever fills its slots. Slots carry no names: each takes its place from the order of
 * the Add calls, so the order of the lines below is the contract with the code that fills them.
 * Every line adds one label slot, but just the category lines add an image slot, so the two
 * numberings agree for the first five lines and labels then run on alone.
 */
#include "scenes/mainmenu/InvoicePopupBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "wardrobe/checkout/SetupInvoice.h"

namespace vellora {

namespace {

constexpr float LineHeight = 40.0f;
constexpr float IconSize = 36.0f;

// A line of the invoice: an optional icon slot, the line's name and its amount slot with the currency's picture.
void Line(engine::Node& column, platform::Popup& popup, const std::string& name, const std::string& caption,
          const std::string& currency, bool iconSlot, bool strong) {
    const Theme& look = Theme::Current();
    engine::Node& line = column.AddChild(name);
    UiFactory::Row(line, look.spacing.small);
    UiFactory::Sized(line, -1.0f, LineHeight);
    // A totals line has no icon slot, so it adds nothing to the image numbering.
    if (iconSlot) popup.AddImageSlot(UiFactory::Icon(line, "Icon", "IconDressup", IconSize));
    engine::Node& captionNode = line.AddChild("Caption");
    UiFactory::Flexible(captionNode, 1.0f, -1.0f);
    UiFactory::Label(captionNode, caption, strong ? TextStyle::Heading : TextStyle::Body, look.popup.messageColor,
                     engine::TextAlignment::MiddleLeft)
        .SetBold(strong);
    engine::Node& amount = line.AddChild("Amount");
    UiFactory::Sized(amount, 120.0f, -1.0f);
    engine::Text& label =
        UiFactory::Label(amount, "0", strong ? TextStyle::Heading : TextStyle::Number, look.popup.titleColor,
                         engine::TextAlignment::MiddleRight);
    label.SetBold(strong);
    // Label slots follow the order of the calls to Line: Hairstyle takes 0, Accessories 4, Coins
    // 5, Total 7 and Exchange 9. A line inserted in the middle shifts all those after it.
    popup.AddLabelSlot(label);
    // The currency picture is fixed by the caller and is no slot. At three quarters of the icon
    // size it is 27 units, smaller than the 36 of the category icon.
    UiFactory::Icon(line, "Currency", currency, IconSize * 0.75f);
}

}  // namespace

void InvoicePopupBuilder::Build(engine::Node& layer) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    engine::Node& root = UiFactory::Overlay(layer, SetupInvoice::PopupName);
    engine::Node& card =
        UiFactory::PopupCard(root, style.sprite, engine::Padding::All(style.padding), look.spacing.small);
    // Registered before the lines are made, because Line adds its slots to this popup as it goes.
    platform::Popup& popup = platform::Views::Current().RegisterTemplate(SetupInvoice::PopupName, root);

    UiFactory::Label(card.AddChild("Title"), "Invoice", TextStyle::Heading, style.titleColor).SetBold(true);

    engine::Node& items = card.AddChild("Items");
    UiFactory::Column(items, look.spacing.small);
    const char* categories[][2] = {{"Hairstyle", "Hair"}, {"Top", "Top"}, {"Bottom", "Bottom"},
                                   {"Shoes", "Shoes"}, {"Accessories", "Accessories"}};
    for (const auto& [name, caption] : categories) Line(items, popup, name, caption, "IconCoin", true, false);

    engine::Node& totals = card.AddChild("Totals");
    UiFactory::Column(totals, look.spacing.small);
    Line(totals, popup, "Coins", "Your coins", "IconCoin", false, false);
    Line(totals, popup, "Money", "Your money", "IconMoney", false, false);
    Line(totals, popup, "Total", "Total", "IconCoin", false, true);
    Line(totals, popup, "CoinsMissing", "Coins missing", "IconCoin", false, false);
    Line(totals, popup, "Exchange", "Money to exchange", "IconMoney", false, false);

    // Pay is added first and takes button slot 0, the close button takes slot 1, in step with the
    // node names.
    engine::Node& pay = card.AddChild("Button0");
    popup.AddButtonSlot(UiFactory::Button(pay, ButtonKind::Primary, "Pay"));
    engine::Node& close = UiFactory::Pinned(card, "Button1", {1.0f, 1.0f}, {style.closeSize, style.closeSize},
                                            {-look.spacing.medium, -look.spacing.medium});
    // The card lays out its children in a flow; without this the close button would take a place
    // in it instead of staying pinned to the corner.
    close.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    popup.AddButtonSlot(UiFactory::RoundButton(close, style.closeSprite, style.closeIcon, style.closeSize));
}

}  // namespace vellora
