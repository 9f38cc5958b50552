/*
 * Builds the dress-up game's page and connects the managers behind it, in two stages. Build puts
 * the managers on a services node under the navigation node, lays out wallet, stage, drawer and
 * checkout, and gives the managers references to those parts. Connect runs later, once the compose
 * panel exists: it finds the services node by name and adds a second avatar for the posted picture
 * as well as the camera flash. Checkout, login and the tutorial's pay step are reached through
 * callbacks that look for their target when they run, as it may be missing by then.
 */
#include "scenes/mainmenu/panels/DressupPanelBuilder.h"

#include <array>
#include <cstdint>

#include "account/profile/VLPlayerProfileManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/rating/VLRatingRandomGenerator.h"
#include "posting/rating/VLRatingSystem.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/CheckoutBuilder.h"
#include "scenes/mainmenu/panels/dressup/WardrobeDrawerBuilder.h"
#include "shell/tutorial/TutorialEventHandler.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"
#include "wardrobe/checkout/InvoiceCalculator.h"
#include "wardrobe/checkout/SetupInvoice.h"
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/dressup/LMGameUIManager.h"
#include "wardrobe/dressup/DressupTutorialEvents.h"
#include "wardrobe/dressup/LMVerifyClothing.h"
#include "wardrobe/dressup/SkinToneManager.h"
#include "wardrobe/dressup/VLDressupPanelManager.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

namespace {

constexpr float WalletHeight = 56.0f;
constexpr float WalletIconSize = 36.0f;
constexpr float BuySize = 40.0f;
constexpr float DrawerHeight = 400.0f;
constexpr float CameraSize = 96.0f;
constexpr float ToneSize = 44.0f;
constexpr float CartWidth = 132.0f;
constexpr std::size_t ToneCount = 4;

const Theme& Look() { return Theme::Current(); }

// A balance in the wallet: its icon, its amount and the round button that buys more of it.
engine::Text& Balance(engine::Node& wallet, const std::string& name, const std::string& icon,
                      const std::string& buyName, engine::Button*& buy) {
    engine::Node& node = wallet.AddChild(name);
    UiFactory::Row(node, Look().spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
    UiFactory::Icon(node, "Icon", icon, WalletIconSize);
    engine::Text& amount =
        UiFactory::Label(node.AddChild("Amount"), "0", TextStyle::Number, Look().card.titleColor, engine::TextAlignment::MiddleLeft);
    amount.SetBold(true);
    engine::Node& button = node.AddChild(buyName);
    UiFactory::Sized(button, BuySize, BuySize);
    // The button is handed back through the reference parameter, because the return value is
    // already used for the amount. Callers attach their own click action to it.
    buy = &UiFactory::RoundButton(button, Look().header.backSprite, "", BuySize);
    UiFactory::Label(button.AddChild("Plus"), "+", TextStyle::Heading, Look().card.titleColor).SetBold(true);
    return amount;
}

// The skin-tone buttons down the stage's left edge, each a swatch of its tone with a ring while chosen.
SkinToneManager& BuildSkinTones(engine::Node& stage, VLAvatarDressupManager& avatar) {
    const float spacing = Look().spacing.small;
    // The column has to be sized by hand because it is pinned: four swatches and three gaps, so a
    // spacing of 8 would give 4 * 44 + 3 * 8 = 200.
    const float height = ToneCount * ToneSize + (ToneCount - 1) * spacing;
    engine::Node& tones = UiFactory::Pinned(stage, "SkinTones", {0.0f, 1.0f}, {ToneSize, height},
                                            {Look().spacing.medium, -Look().spacing.medium});
    UiFactory::Column(tones, spacing);
    auto& manager = tones.AddComponent<SkinToneManager>();
    manager.avatar = &avatar;
    // The body's first picture already has its tone; the manager marks the chosen swatch when it starts.
    avatar.SetSkinColor(avatar.SkinToneInt);
    const auto& skins = GameDataAssets::GenderData().SkinColors(VLPlayerData::gender());
    for (std::size_t tone = 0; tone < ToneCount; ++tone) {
        engine::Node& node = tones.AddChild("Tone" + std::to_string(tone));
        UiFactory::Sized(node, ToneSize, ToneSize);
        engine::Node& selected = UiFactory::Fill(node, "Selected");
        UiFactory::Box(selected, Look().palette.at("primary"));
        selected.SetActive(tone == 0);
        // The rings are added in tone order, so an index in this list matches the number that the
        // same swatch's button passes to ChangeColor.
        manager.selectionIndicator.push_back(&selected);
        // The swatch is inset by 4 units on each side, which leaves 36 of 44 units for the tone
        // and lets the ring's box show around it.
        engine::Node& swatch = UiFactory::Fill(node, "Swatch", engine::Padding::All(4.0f));
        // The swatch shows the tone of the gender the player has when the menu is built.
        UiFactory::Box(swatch, tone < skins.size() ? skins[tone].DropdownColor : Look().palette.at("disabled"));
        auto& button = node.AddComponent<engine::Button>();
        const int number = static_cast<int>(tone);
        // The number is captured by value so that each button keeps its own tone after the loop
        // has moved on.
        button.onClick.AddListener(engine::Guard(manager, [&manager, number] { manager.ChangeColor(number); }));
    }
    return manager;
}

}  // namespace

engine::Node& DressupPanelBuilder::Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation) {
    const Theme& look = Look();
    // The story manager must already be on the navigation node when this runs. It is looked up
    // once and shared by the clothing check, the rating and the game; without it, all three
    // receive null.
    VLStoryManager* stories = navigation.GetNode().GetComponent<VLStoryManager>();

    // The managers, on a node that stays active while the menu runs.
    engine::Node& services = navigation.GetNode().AddChild(GameNode);
    auto& panel = services.AddComponent<VLDressupPanelManager>();
    auto& game = services.AddComponent<LMGameUIManager>();
    auto& verify = services.AddComponent<LMVerifyClothing>();
    auto& history = services.AddComponent<VLRatingRandomGenerator>();
    auto& rating = services.AddComponent<VLRatingSystem>();
    verify.StoryManager = stories;
    verify.GenderSpecificData = &GameDataAssets::GenderData();
    rating.GenderSpecificData = &GameDataAssets::GenderData();
    rating.RatingRandomGenerator = &history;
    rating.StoryManager = stories;
    game.navigationSystem = &navigation;
    game.GameData = &GameDataAssets::GameData();
    game.StoryManager = stories;
    game.RatingSystem = &rating;
    game.VerifyClothing = &verify;
    panel.playerData = &GameDataAssets::PlayerData();
    panel.navigationSystem = &navigation;
    panel.dressupMaleTutorial = GameDataAssets::DressupMaleTutorial();
    panel.dressupFemaleTutorial = GameDataAssets::DressupFemaleTutorial();

    // The panel: a page without the bottom bar's band, since the game hides the bar.
    engine::Node& page = UiFactory::Fill(screen, name);
    UiFactory::Column(page, 0.0f);
    UiFactory::HeaderParts header = UiFactory::Header(page, "Dress Up", true);
    header.back->onClick.AddListener(engine::Guard(panel, [&panel] { panel.CloseDressupPanel(); }));
    engine::Node& content = page.AddChild("Content");
    // The header keeps its own height and the content takes the rest of the page.
    UiFactory::Flexible(content, -1.0f, 1.0f);
    UiFactory::Column(content, look.spacing.small, engine::Padding::All(look.spacing.small));

    engine::Node& wallet = content.AddChild("Wallet");
    UiFactory::Sized(wallet, -1.0f, WalletHeight);
    UiFactory::Row(wallet, look.spacing.medium).SetChildAlignment(engine::Alignment::MiddleLeft);
    // Balance sets both pointers. They are used without a check below, so the two balances have to
    // be built before the listeners are added.
    engine::Button* buyMoney = nullptr;
    engine::Button* exchange = nullptr;
    // The money label is the panel's credit text and the coin label its premium text.
    panel.creditText = &Balance(wallet, "Money", "IconMoney", "Buy", buyMoney);
    panel.premiumText = &Balance(wallet, "Coins", "IconCoin", "Exchange", exchange);
    buyMoney->onClick.AddListener(engine::Guard(panel, [&panel] { panel.BuyCoin(); }));
    exchange->onClick.AddListener(engine::Guard(panel, [&panel] { panel.VelloraMoney(); }));
    engine::Node& shop = wallet.AddChild("ShopButton");
    UiFactory::Flexible(shop, 1.0f, -1.0f);
    UiFactory::Button(shop, ButtonKind::Secondary, "Shop", "IconShop")
        .onClick.AddListener(engine::Guard(panel, [&panel] { panel.OpenShop(); }));

    engine::Node& stage = content.AddChild("Stage");
    // The stage takes the height that wallet and drawer leave over. If the content has 1000 units
    // inside its padding and the spacing is 8, that is 1000 - 56 - 400 - 2 * 8 = 528.
    UiFactory::Flexible(stage, -1.0f, 1.0f);
    UiFactory::Picture(stage, look.card.sprite);
    engine::Node& avatarNode = UiFactory::Fill(stage, "Avatar", engine::Padding::All(look.card.padding));
    // This avatar comes before everything that works on it: the drawer's dress-up manager, the
    // game, the tutorial events and the skin tones all refer to this one instance.
    VLAvatarDressupManager& avatar =
        AvatarBuilder::Build(avatarNode, GameDataAssets::GenderData(), GameDataAssets::Backgrounds());
    auto& dressup = avatarNode.AddComponent<LMDressupManager>();
    dressup.GenderSpecificData = &GameDataAssets::GenderData();
    dressup.AvatarDressupManager = &avatar;
    game.DressupAvatar = &avatar;
    // On the stage, so it looks at the outfit only while the game shows.
    auto& tutorialEvents = stage.AddComponent<DressupTutorialEvents>();
    tutorialEvents.avatar = &avatar;
    tutorialEvents.GenderSpecificData = &GameDataAssets::GenderData();
    BuildSkinTones(stage, avatar);

    engine::Node& cart = UiFactory::Pinned(stage, "Cart", {0.0f, 0.0f}, {CartWidth, WalletHeight},
                                           {look.spacing.medium, look.spacing.medium});
    UiFactory::Picture(cart, look.card.sprite);
    UiFactory::Row(cart, look.spacing.small, engine::Padding::All(look.spacing.small))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Icon(cart, "Icon", "IconCoin", WalletIconSize);
    panel.cartCreditText = &UiFactory::Label(cart.AddChild("Amount"), "0", TextStyle::Number, look.card.titleColor);

    // Pinned to the bottom right corner, so the horizontal offset is negative to move the button
    // inwards; the cart in the left corner uses a positive one.
    engine::Node& camera = UiFactory::Pinned(stage, "CameraButton", {1.0f, 0.0f}, {CameraSize, CameraSize},
                                             {-look.spacing.medium, look.spacing.medium});
    engine::Button& cameraButton = UiFactory::RoundButton(camera, look.header.backSprite, "IconCamera", CameraSize);
    cameraButton.onClick.AddListener(engine::Guard(game, [&game] { game.CameraButtonClick(); }));
    // The pay step cannot be registered as a button in the same way, since its button does not
    // exist until an invoice opens.
    RegisterHotspots(screen, cameraButton);
    panel.gameSceneScriptObject = &stage;

    engine::Node& drawer = content.AddChild("Drawer");
    UiFactory::Sized(drawer, -1.0f, DrawerHeight);
    VLWardrobeDisplayManager& wardrobe = WardrobeDrawerBuilder::Build(drawer, dressup, GameDataAssets::Wardrobe());
    // The first login sorts the wardrobe for the gender the player then has.
    if (auto* profile = navigation.GetNode().GetComponent<VLPlayerProfileManager>(); profile && wardrobe.wardrobeCreator) {
        const engine::Ref<VLWardrobeCreator> creator = wardrobe.wardrobeCreator;
        profile->initWardrobe = [creator] {
            if (creator) creator->InitWardrobe();
        };
    }

    InvoiceCalculator& invoice =
        CheckoutBuilder::Build(page, avatar, engine::Guard(game, [&game] { game.CameraButtonClick(); }));
    // The three callbacks below each keep a copy of this reference and test it on every call.
    // Without a checkout the cost calculation reports false, no invoice is displayed and the total
    // is 0.
    const engine::Ref<InvoiceCalculator> checkout = &invoice;
    game.calculateTotalCost = [checkout] { return checkout && checkout->CalculateTotalCost(); };
    game.displayInvoice = [checkout] {
        if (checkout) checkout->DisplayInvoice();
    };
    panel.totalCost = [checkout]() -> std::int32_t {
        if (!checkout) return 0;
        // The total is worked out anew before it is read, so the panel gets the cost of the
        // current outfit and not that of an earlier calculation. The returned flag is not needed
        // here.
        checkout->CalculateTotalCost();
        return checkout->TotalCostOfInvoice();
    };

    // Stage and page are switched off separately, so showing the page is not enough: the stage has
    // to be activated too, through the panel's reference to it.
    stage.SetActive(false);
    page.SetActive(false);
    return page;
}

void DressupPanelBuilder::RegisterHotspots(engine::Node& screen, engine::Button& camera) {
    TutorialEventHandler* hotspots = TutorialOverlayBuilder::Hotspots(screen);
    // A screen without a tutorial overlay simply gets no hotspots; the page works the same without
    // them.
    if (!hotspots) return;
    hotspots->sceneHotspotIdButton[HotspotPanel][CameraHotspot] = &camera;
    // The invoice is a popup instance made when it opens: its Pay button is pressed if one shows. When the camera
    // took the photo without an invoice, the step passes and presses nothing.
    hotspots->sceneHotspotIdEvent[HotspotPanel][PayHotspot].AddListener([] {
        for (const auto& record : platform::Views::Current().Popups()) {
            platform::Popup* invoice = record->instance.Get();
            // Records of other popups are passed over, and so are invoices that have no instance
            // or are not visible at the moment.
            if (record->templateName != SetupInvoice::PopupName || !invoice || !invoice->IsVisible()) continue;
            if (engine::Node* pay = invoice->GetNode().Find("Card/Button0")) {
                if (auto* button = pay->GetComponent<engine::Button>()) button->Press();
            }
            // The search ends at the first visible invoice, whether or not its button was found,
            // so one tutorial step never presses two Pay buttons.
            return;
        }
    });
}

void DressupPanelBuilder::Connect(VLNavigationSystem& navigation, UploadImagePanelManager& compose) {
    // Build must have run first, because it creates this node. If the node or the compose panel's
    // picture constructor is missing, nothing is connected.
    engine::Node* services = navigation.GetNode().Find(GameNode);
    PostImageConstructor* constructor = compose.postImageConstructor.Get();
    if (!services || !constructor) return;
    // Call Connect once per menu: each call adds another avatar node here and another flash to the
    // screen.
    engine::Node& node = constructor->GetNode().AddChild("Avatar");
    node.Rect().Stretch();
    VLAvatarDressupManager& avatar =
        AvatarBuilder::Build(node, GameDataAssets::GenderData(), GameDataAssets::Backgrounds());
    node.SetActive(false);
    compose.dressupManager = &avatar;
    // Compose panel, picture constructor, game and rating all share this one avatar, which is
    // separate from the one on the stage. A change made through any of them is seen by the others.
    constructor->avatarDressupManager = &avatar;
    auto* game = services->GetComponent<LMGameUIManager>();
    game->UploadAvatar = &avatar;
    services->GetComponent<VLRatingSystem>()->AvatarDressupManager = &avatar;

    // The camera flash lies over every panel (the compose panel and its drawers are built by now).
    if (engine::Node* screen = compose.GetNode().Parent()) {
        engine::Node& flash = UiFactory::Fill(*screen, "CameraFlash");
        // The white sheet covers the whole screen, so neither the image nor its group may catch
        // touches; otherwise the panels beneath could not be tapped while it shows.
        UiFactory::Box(flash, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}).SetRaycastTarget(false);
        auto& group = flash.AddComponent<engine::CanvasGroup>();
        group.SetBlocksRaycasts(false);
        // The effects component sits on the services node, which stays active, and not on the
        // flash, which is switched off between photos and starts that way.
        auto& effects = services->AddComponent<ScreenshotClickEffectsClass>();
        effects.EffectsCanvasGroup = &group;
        game->screenshotClickEffects = &effects;
        flash.SetActive(false);
    }
}

}  // namespace vellora
