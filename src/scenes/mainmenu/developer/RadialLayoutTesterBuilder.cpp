/*
 * Assembles the carousel's nodes in one box and wires three components together. The controller on
 * the box is handed the ring's layout, an inactive item to use as template, the two navigation
 * buttons with their images, and the page text. The tester, on the same box, is handed the
 * controller and the captions and sprites to show. No game button is made on the ring here: it
 * stays empty until the tester has run.
 */
#include "scenes/mainmenu/developer/RadialLayoutTesterBuilder.h"

#include "engine/Node.h"
#include "engine/layout/RadialLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/radial/RadialItemManager.h"
#include "shell/radial/RadialLayoutController.h"
#include "shell/radial/RadialLayoutTester.h"

namespace vellora {

namespace {

constexpr float Height = 360.0f;
constexpr float ItemSize = 96.0f;
constexpr float NavigationSize = 56.0f;

// `side` is both the horizontal anchor and the choice of inset: 0 pins the button to the left edge
// and shifts it right by the medium spacing, 1 pins it to the right edge and shifts it left by as
// much. The icon's image goes back through `image`.
engine::Button& Navigation(engine::Node& box, const char* name, float side, const char* icon,
                           engine::Ref<engine::Image>& image) {
    const Theme& look = Theme::Current();
    engine::Node& node = UiFactory::Pinned(box, name, {side, 0.0f}, {NavigationSize, NavigationSize},
                                           {side == 0.0f ? look.spacing.medium : -look.spacing.medium,
                                            look.spacing.medium});
    engine::Button& button = UiFactory::RoundButton(node, "ButtonRound", icon, NavigationSize);
    // Relies on RoundButton having made a child named "Icon", so it has to come after that call.
    image = node.Find("Icon")->GetComponent<engine::Image>();
    return button;
}

}  // namespace

RadialLayoutTester& RadialLayoutTesterBuilder::Build(engine::Node& parent) {
    const Theme& look = Theme::Current();
    engine::Node& box = parent.AddChild(Name);
    UiFactory::Sized(box, -1.0f, Height);
    UiFactory::Picture(box, look.card.sprite);
    auto& controller = box.AddComponent<RadialLayoutController>();

    // A node without size, 40 above the box's centre: it serves as the middle point the buttons
    // are set around.
    engine::Node& ring = UiFactory::Pinned(box, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 40.0f});
    auto& layout = ring.AddComponent<engine::RadialLayout>();
    // Wider than tall, so the ring is a flat ellipse and not a circle.
    layout.SetRadius({170.0f, 60.0f});
    layout.SetOffset(-90.0f);  // the first button at the front, the bottom of the ring
    layout.SetBackScale(0.6f);
    layout.SetMinAngle(180.0f);
    controller.radialLayout = &layout;
    controller.showNavigationButtons = true;
    controller.buttonsHolder = &ring;

    // The template hangs on the box and not on the ring, so that it is not among the children the
    // ring's layout arranges.
    engine::Node& item = UiFactory::Pinned(box, "ButtonTemplate", {0.5f, 0.5f}, {ItemSize, ItemSize});
    auto& manager = item.AddComponent<RadialItemManager>();
    manager.radialButton = &UiFactory::RoundButton(item, "ButtonRound", "IconStar", ItemSize);
    manager.buttonImage = item.Find("Icon")->GetComponent<engine::Image>();
    engine::Node& caption = UiFactory::Pinned(item, "Caption", {0.5f, 0.0f}, {160.0f, 32.0f}, {0.0f, -34.0f});
    manager.buttonCaption = &UiFactory::Label(caption, "", TextStyle::Caption, look.card.textColor);
    item.SetActive(false);
    controller.radialItemTemplate = &item;

    controller.previousButton = &Navigation(box, "Previous", 0.0f, "IconBack", controller.previousImage);
    controller.nextButton = &Navigation(box, "Next", 1.0f, "IconNext", controller.nextImage);
    engine::Node& indicator = UiFactory::Pinned(box, "Indicator", {0.5f, 0.0f}, {160.0f, NavigationSize},
                                                {0.0f, look.spacing.medium});
    controller.indicatorText = &UiFactory::Label(indicator, "", TextStyle::Number, look.card.titleColor);

    auto& tester = box.AddComponent<RadialLayoutTester>();
    tester.controller = &controller;
    // Captions and sprites are paired by position, "Travel" with "TravelGameSprite" for example;
    // keep both lists in the same order and of the same length.
    tester.captions = {"Selfie", "Meme", "Travel", "Food", "Dress-up"};
    tester.sprites = {"IconCamera", "MemeGameSprite", "TravelGameSprite", "FoodGameSprite", "DressupGameSprite"};
    return tester;
}

}  // namespace vellora
