/*
 * Builds the toast's node tree from the current theme and hands its parts, sprites and colours to
 * the MessagePopupManager on the same node. The card is a row of an icon and a text column, with
 * the body in its own scrolling area. Once complete it is switched off and registered with Views
 * under the manager's category and name.
 */
#include "scenes/common/ToastViewBuilder.h"

#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

void ToastViewBuilder::Build(engine::Node& layer) {
    const Theme& look = Theme::Current();
    const Theme::Toast& style = look.toast;
    // Hung from the middle of the top edge and moved down by the medium spacing, 16 units by
    // default.
    engine::Node& toast = UiFactory::Pinned(layer, MessagePopupManager::ViewName, {0.5f, 1.0f},
                                            {style.width, style.minHeight}, {0.0f, -look.spacing.medium});
    auto& manager = toast.AddComponent<MessagePopupManager>();
    // The card tells and takes no taps: what lies below stays usable (only a long body text is dragged).
    manager.popupCard = &UiFactory::Picture(toast, style.sprite);
    engine::Padding padding = engine::Padding::All(style.padding);
    // Room for the stripe on the left: 20 + 14 gives 34 units by default, while the other sides
    // keep 20.
    padding.left += style.stripeWidth;
    UiFactory::Row(toast, look.spacing.medium, padding);
    // A floor for the fitter below: a short text leaves the card at 128 units by default, a longer
    // one makes it grow.
    toast.AddComponent<engine::LayoutElement>().SetMinHeight(style.minHeight);
    toast.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    manager.popupImage = &UiFactory::Icon(toast, "Icon", style.successSprite, style.iconSize);
    manager.successSprite = style.successSprite;
    manager.warningSprite = style.warningSprite;
    manager.errorSprite = style.errorSprite;
    manager._successColor = style.successColor;
    manager._warningColor = style.warningColor;
    manager._errorColor = style.errorColor;

    engine::Node& texts = toast.AddChild("Texts");
    UiFactory::Column(texts, look.spacing.small);
    UiFactory::Flexible(texts, 1.0f, -1.0f);
    manager.popupHeader = &UiFactory::Label(texts.AddChild("Header"), "", TextStyle::Heading, style.headerColor,
                                            engine::TextAlignment::MiddleLeft);
    manager.popupHeader->SetBold(true);
    // Caps that growth: past maxBodyHeight, 200 units by default, the body scrolls instead of
    // stretching the card.
    engine::Node& body = UiFactory::ScrollingColumn(texts, "Body", style.maxBodyHeight);
    manager.popupBody = &UiFactory::Label(body.AddChild("Text"), "", TextStyle::Caption, style.bodyColor,
                                          engine::TextAlignment::UpperLeft);

    toast.SetActive(false);
    platform::Views::Current().Register(MessagePopupManager::ViewCategory, MessagePopupManager::ViewName, toast);
}

}  // namespace vellora
