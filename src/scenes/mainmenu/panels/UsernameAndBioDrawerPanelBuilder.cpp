/*
 * Builds a drawer at the bottom of the screen with four options to pick from, and the shade behind
 * it. BuildShade comes first, because Build takes its button and stores it in the manager as the
 * background button. Both nodes start hidden and are registered as views under the drawer
 * manager's category, which is how they are reached later. No click handlers are bound here; the
 * manager only receives the controls.
 */
#include "scenes/mainmenu/panels/UsernameAndBioDrawerPanelBuilder.h"

#include <string>

#include "account/profile/UserNameAndBioDrawerManager.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/widgets/SingleButtonManager.h"
#include "shell/widgets/SingleButtonSelector.h"

namespace vellora {

engine::Button& UsernameAndBioDrawerPanelBuilder::BuildShade(engine::Node& screen) {
    using Drawer = UserNameAndBioDrawerManager;
    engine::Node& shade = UiFactory::Overlay(screen, Drawer::OverlayView);
    engine::Button& button = shade.AddComponent<engine::Button>();
    shade.SetActive(false);
    platform::Views::Current().Register(Drawer::Category, Drawer::OverlayView, shade);
    return button;
}

UserNameAndBioDrawerManager& UsernameAndBioDrawerPanelBuilder::Build(engine::Node& layer, engine::Button& shade) {
    const Theme& look = Theme::Current();
    using Drawer = UserNameAndBioDrawerManager;

    // Pinned to the middle of the bottom edge with a height of 0, because the ContentSizeFitter
    // below sets the height from the column's content. A fixed height here would have no effect.
    engine::Node& drawer = UiFactory::Pinned(layer, Drawer::DrawerView, {0.5f, 0.0f}, {look.popup.width + 60.0f, 0.0f});
    UiFactory::Picture(drawer, look.popup.sprite);
    UiFactory::Column(drawer, look.spacing.medium, engine::Padding::All(look.popup.padding));
    drawer.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& manager = drawer.AddComponent<Drawer>();
    manager.backgroundOverlayButton = &shade;
    // The options are secondary buttons, so the manager needs both colours: the primary button's
    // text colour for the picked one and the card's title colour for the rest.
    manager.textSelectedColor = look.ButtonStyle(ButtonKind::Primary).text;
    manager.textDeselectedColor = look.card.titleColor;

    engine::Node& header = drawer.AddChild("Header");
    UiFactory::Row(header, look.spacing.medium);
    manager.backButton = &UiFactory::RoundButton(header.AddChild("Back"), look.header.backSprite, look.header.backIcon,
                                                 look.header.backSize);
    engine::Node& title = header.AddChild("Title");
    UiFactory::Flexible(title, 1.0f, -1.0f);
    UiFactory::Label(title, "Pick one", TextStyle::Heading, look.popup.titleColor);
    manager.refreshButton = &UiFactory::Button(header.AddChild("Refresh"), ButtonKind::Secondary, "Refresh");

    auto& selector = drawer.AddComponent<SingleButtonSelector>();
    manager.buttonSelector = &selector;
    // The selector's items and the manager's texts grow together, so index i names the same option
    // in both.
    for (int i = 0; i < 4; ++i) {
        engine::Node& option = drawer.AddChild("Option" + std::to_string(i));
        engine::Button& button = UiFactory::Button(option, ButtonKind::Secondary, " ");
        auto& item = option.AddComponent<SingleButtonManager>();
        item.button = &button;
        selector.buttonItems.emplace_back(&item);
        // Relies on UiFactory::Button naming its text node "Label"; the result is used without a
        // test, so the two names must stay equal. The label is a single space until the manager
        // writes an option into it.
        manager.commentTexts.emplace_back(option.Find("Label")->GetComponent<engine::Text>());
    }
    manager.okButton = &UiFactory::Button(drawer.AddChild("OK"), ButtonKind::Primary, "OK");

    // Hidden before it is registered, so the drawer does not show until its view is opened.
    drawer.SetActive(false);
    platform::Views::Current().Register(Drawer::Category, Drawer::DrawerView, drawer);
    return manager;
}

}  // namespace vellora
