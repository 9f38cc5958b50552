/*
 * Puts the level-pack manager on the services node, wires it to the game data, the navigation and
 * the store, and then builds the card whose texts and pictures the manager fills in later. The
 * wiring comes first and needs no popup layer; the card is built if the scene has one. Clicks on
 * the card go back to the manager, while the store reaches it through the pointer set here. The
 * popup layer and the store component must therefore exist before the call for the offer to be
 * complete.
 */
#include "scenes/mainmenu/LevelPackViewBuilder.h"

#include "core/time/DisplayTime.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "progression/levels/LevelPackManager.h"
#include "progression/shop/InAppPurchaserSystem.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/mainmenu/StoreSheetBuilder.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float PictureWidth = 200.0f;
constexpr float PictureHeight = 160.0f;
constexpr float BadgeSize = 44.0f;
constexpr float AmountIconSize = 40.0f;

// A row of a currency's icon and its amount label.
engine::Text& AmountRow(engine::Node& card, const std::string& name, const std::string& icon) {
    // The amount starts empty and its label is returned, so that the manager can keep a pointer to
    // it and write the number; the row and its icon need no further access.
    const Theme& look = Theme::Current();
    engine::Node& row = card.AddChild(name);
    UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Icon(row, "Icon", icon, AmountIconSize);
    engine::Node& label = row.AddChild("Amount");
    UiFactory::Sized(label, 220.0f, AmountIconSize);
    engine::Text& text = UiFactory::Label(label, "", TextStyle::Heading, look.popup.titleColor,
                                          engine::TextAlignment::MiddleLeft);
    text.SetBold(true);
    return text;
}

}  // namespace

LevelPackManager& LevelPackViewBuilder::Build(engine::Node& services) {
    engine::Scene& scene = *services.GetScene();
    auto& manager = services.AddComponent<LevelPackManager>();
    manager.playerData = &GameDataAssets::PlayerData();
    manager.data = &GameDataAssets::LevelPacks();
    // Looked up on the same node, so the navigation has to be there before this builder runs.
    manager.navigationSystem = services.GetComponent<VLNavigationSystem>();
    // The top panel is looked up at each call, not captured, so it need not exist yet while this
    // is built. With no panel at that moment the refresh does nothing.
    manager.refreshTopPanel = [](float startDelay, float endDelay) {
        if (VLTopPanel* top = VLTopPanel::Instance()) top->RefreshPanel(startDelay, endDelay);
    };
    // The link is made just when the store component is already on the node. Built in the other
    // order, the store would not learn of this manager, and nothing here would report it.
    if (auto* store = services.GetComponent<InAppPurchaserSystem>()) store->levelPackManager = &manager;

    engine::Node* layer = scene.Find(MainMenuSceneBuilder::PopupsName);
    // Without the popup layer the manager is still returned with its data and links, but its view,
    // labels, timer and badge pointers are not set by this builder.
    if (!layer) return manager;
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    engine::Node& root = UiFactory::Overlay(*layer, ViewName);
    engine::Node& card =
        UiFactory::PopupCard(root, style.sprite, engine::Padding::All(style.padding), look.spacing.medium);
    UiFactory::Label(card.AddChild("Title"), "Level Pack", TextStyle::Heading, style.titleColor).SetBold(true);

    engine::Node& picture = card.AddChild("Picture");
    UiFactory::Sized(picture, PictureWidth, PictureHeight);
    UiFactory::Picture(picture, "LevelPackPicture");
    // The badges sit along the picture's top edge; the variant decides which show.
    engine::Node& badges = UiFactory::Pinned(picture, "Badges", {0.5f, 1.0f}, {BadgeSize * 3, BadgeSize});
    // The loop follows the size of the manager's array, while the strip is 132 units wide, room
    // for three badges of 44. The first three sit at offsets 0, 44 and 88; a fourth would start at
    // 132, past the strip's end.
    for (std::size_t i = 0; i < manager._verifiedImages.size(); ++i) {
        engine::Node& badge = UiFactory::Pinned(badges, "Badge" + std::to_string(i + 1),
                                                {0.0f, 0.5f}, {BadgeSize, BadgeSize},
                                                {BadgeSize * static_cast<float>(i), 0.0f});
        manager._verifiedImages[i] = &UiFactory::Picture(badge, "LevelPackVerifiedBadge");
        // Each badge starts hidden, so none shows until the manager has chosen.
        badge.SetActive(false);
    }
    manager.premiumCurrencyTMP = &AmountRow(card, "Money", "IconMoney");
    manager.normalCurrencyTMP = &AmountRow(card, "Gold", "IconCoin");

    engine::Node& countdown = card.AddChild("Countdown");
    auto& timer = countdown.AddComponent<DisplayTime>();
    timer.oneLineTime = true;
    // The timer holds a list of labels to write to; here it has one, on its own node.
    timer.timeText = {&UiFactory::Label(countdown, "", TextStyle::Body, style.messageColor)};
    manager.timeLeftTimer = &timer;

    engine::Node& buy = card.AddChild("BuyButton");
    engine::Button& buyButton = UiFactory::Button(buy, ButtonKind::Primary, "Buy");
    // The lambda holds the manager by reference, so it is wrapped in a guard bound to that manager
    // rather than added bare.
    buyButton.onClick.AddListener(engine::Guard(manager, [&manager] { manager.BuyLevelPack(); }));
    engine::Node& price = card.AddChild("Price");
    manager.priceTMP = &UiFactory::Label(price, "", TextStyle::Title, style.titleColor);
    manager.priceTMP->SetBold(true);

    engine::Node& close = UiFactory::Pinned(card, "CloseButton", {1.0f, 1.0f}, {style.closeSize, style.closeSize},
                                            {-look.spacing.medium, -look.spacing.medium});
    // Keeps the button out of the card's own layout, which would otherwise place it in the flow
    // with the title and the rows.
    close.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    UiFactory::RoundButton(close, style.closeSprite, style.closeIcon, style.closeSize)
        .onClick.AddListener(engine::Guard(manager, [&manager] { manager.CloseLevelPackView(); }));

    // Below the store's sheet, so that the sheet "Buy" opens shows over the card.
    if (engine::Node* sheet = layer->Find(StoreSheetBuilder::SheetName)) root.SetSiblingIndex(sheet->SiblingIndex());
    // Hidden before it is registered, so the offer is not on screen until something shows the
    // view.
    root.SetActive(false);
    manager.levelPackView = &platform::Views::Current().Register(Category, ViewName, root);
    return manager;
}

}  // namespace vellora
