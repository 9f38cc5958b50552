/*
 * Assembles the wardrobe drawer as a node tree and hands its parts to the VLWardrobeDisplayManager
 * that runs it. Build creates the catalogue and display components first, then the background,
 * option buttons, tabs and scrolled list, and last a switched-off holder with the tile and header
 * templates. Option buttons call ShowMenu and tabs call ShowPanel, both on the display. The order
 * in which the drawer's children are added is part of the contract, because the tabs' arguments
 * are positions among them.
 */
#include "scenes/mainmenu/panels/dressup/WardrobeDrawerBuilder.h"

#include <array>
#include <limits>
#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/VerticalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"
#include "wardrobe/drawer/VLWardrobeSubCategoryPanel.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

constexpr float OptionSize = 52.0f;
constexpr float TabHeight = 38.0f;
constexpr engine::Vector2 TileSize{92.0f, 112.0f};
// The catalogue draws tile pictures in a square of this many units; the tile shows it in PictureSize.
constexpr float AuthoredPictureSize = 150.0f;
// The ratio to the authored size gives the tile's scale: 72 / 150 = 0.48.
constexpr float PictureSize = 72.0f;
constexpr float PriceHeight = 24.0f;
constexpr float BadgeSize = 28.0f;
constexpr float LockSize = 36.0f;

const Theme& Look() { return Theme::Current(); }
engine::Color Colour(const char* name) { return Look().palette.at(name); }

// Adds a picture drawn from an art file that takes no raycasts, so a badge or lock lying over a
// tile does not swallow the tap meant for the tile's button.
engine::Image& ArtPicture(engine::Node& node, const std::string& name) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetArtFile(WardrobeSpriteNames::File(name));
    image.SetRaycastTarget(false);
    return image;
}

// Takes a node out of its parent's layout while leaving it among the children. It still counts as
// a sibling, which matters in the drawer, where positions are passed as numbers.
engine::Node& Ignored(engine::Node& node) {
    node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    return node;
}

// The tile template: its face, the item's picture, the price pill with a coin, the worn mark and the lock.
VLWardrobePanelManager& TileTemplate(engine::Node& templates, const LMCommonWardrobeData& common) {
    // The tile itself stays active; only the "Templates" node above it is switched off. The panel
    // component is given references to the parts inside the tile, so a part added here has to be
    // assigned to its field as well.
    engine::Node& tile = templates.AddChild("Item");
    tile.Rect().sizeDelta = TileSize;
    auto& panel = tile.AddComponent<VLWardrobePanelManager>();
    panel.panelObject = &tile;
    panel.commonWardrobeData = &common;

    engine::Node& face = UiFactory::Fill(tile, "Face");
    auto& faceImage = face.AddComponent<engine::Image>();
    faceImage.SetSprite(Look().card.sprite);
    auto& worn = face.AddComponent<engine::Gradient>();
    worn.SetColors({Colour("accent"), Colour("primary")});
    // The gradient marks a worn item, so the template starts with it off, as it does with the
    // badge and the lock below.
    worn.SetEnabled(false);
    panel.wardrobeBackgroundImage = &faceImage;
    panel.indicatorGradient = &worn;
    // No listener is attached here; the template only provides the button.
    tile.AddComponent<engine::Button>();

    // The frame keeps the authored 150-unit square and is shrunk by scale instead of by size.
    // Whatever is placed under it can therefore use catalogue units: an offset of 50 there shows
    // as 50 * 0.48 = 24 units on the tile.
    engine::Node& frame = UiFactory::Pinned(tile, "Picture", {0.5f, 0.6f}, {AuthoredPictureSize, AuthoredPictureSize});
    frame.Rect().localScale = {PictureSize / AuthoredPictureSize, PictureSize / AuthoredPictureSize};
    engine::Node& picture = frame.AddChild("Image");
    auto& image = picture.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    panel.imagePanel = &image;

    // The pill is 92 - 16 = 76 units wide, which leaves 8 on either side of the tile, and it is
    // shifted 6 up from the bottom edge.
    engine::Node& price =
        UiFactory::Pinned(tile, "Price", {0.5f, 0.0f}, {TileSize.x - 16.0f, PriceHeight}, {0.0f, 6.0f});
    UiFactory::Picture(price, "Pill");
    UiFactory::Row(price, 4.0f, {.left = 8.0f, .right = 8.0f}).SetChildAlignment(engine::Alignment::MiddleCenter);
    // The coin is 24 - 6 = 18 units, so it stays inside the height of the pill.
    UiFactory::Icon(price, "Coin", "IconCoin", PriceHeight - 6.0f);
    engine::Node& amount = price.AddChild("Amount");
    panel.priceText = &UiFactory::Label(amount, "0", TextStyle::Caption, Colour("textPrimary"));

    // Anchored to the top right corner and drawn 4 units inwards on both axes.
    engine::Node& badge = UiFactory::Pinned(tile, "Selected", {1.0f, 1.0f}, {BadgeSize, BadgeSize}, {-4.0f, -4.0f});
    ArtPicture(badge, "WardrobeSelected");
    badge.SetActive(false);
    panel.selectionIndicatorBadge = &badge;

    engine::Node& lock = UiFactory::Pinned(tile, "Lock", {0.5f, 0.5f}, {LockSize, LockSize});
    ArtPicture(lock, "WardrobeLock");
    lock.SetActive(false);
    panel.lockIcon = &lock;
    return panel;
}

// The header template: the sub-category's name above a grid of its tiles.
VLWardrobeSubCategoryPanel& HeaderTemplate(engine::Node& templates) {
    engine::Node& header = templates.AddChild("Header");
    UiFactory::Column(header, Look().spacing.small);
    auto& panel = header.AddComponent<VLWardrobeSubCategoryPanel>();
    engine::Node& title = header.AddChild("Title");
    panel.HeaderText =
        &UiFactory::Label(title, "", TextStyle::Body, Colour("textPrimary"), engine::TextAlignment::MiddleLeft);
    // The tiles get a node of their own below the title, so the grid arranges tiles only and the
    // column above it sees the whole grid as one child.
    engine::Node& items = header.AddChild("Items");
    auto& grid = items.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(TileSize);
    grid.SetSpacing({Look().spacing.small, Look().spacing.small});
    grid.SetChildAlignment(engine::Alignment::UpperCenter);
    panel.ItemHolder = &items;
    return panel;
}

// Adds a tab button to the end of the drawer and returns its label's text, which the display
// keeps. The siblingIndex goes to ShowPanel unchanged and says where the list belongs when this
// tab is open. It is not the tab's own position.
engine::Text& Tab(engine::Node& drawer, const std::string& name, VLWardrobeDisplayManager& display, int siblingIndex) {
    engine::Node& tab = drawer.AddChild(name);
    engine::Button& button = UiFactory::Button(tab, ButtonKind::Secondary, name);
    // The minimum height keeps a tab from being squeezed when the drawer is short; the list
    // between the tabs gives way instead.
    UiFactory::Sized(tab, -1.0f, TabHeight).SetMinHeight(TabHeight);
    button.onClick.AddListener(engine::Guard(display, [&display, siblingIndex] { display.ShowPanel(siblingIndex); }));
    // Relies on UiFactory::Button having made a child named "Label" with a Text on it; the result
    // is not checked for null.
    return *tab.Find("Label")->GetComponent<engine::Text>();
}

}  // namespace

VLWardrobeDisplayManager& WardrobeDrawerBuilder::Build(engine::Node& parent, LMDressupManager& dressupManager,
                                                       const LMCommonWardrobeData& commonWardrobeData) {
    const float gap = Look().spacing.small;
    engine::Node& drawer = UiFactory::Fill(parent, "WardrobeDrawer");
    UiFactory::Column(drawer, gap, engine::Padding::All(gap));
    // The creator sits on the same node as the display and reads the same gender-specific data, so
    // both have to be given the pointer from one commonWardrobeData. That object is held by
    // address and has to outlive the drawer.
    auto& creator = drawer.AddComponent<VLWardrobeCreator>();
    creator.GenderSpecificData = commonWardrobeData.GenderSpecificData.get();
    auto& display = drawer.AddComponent<VLWardrobeDisplayManager>();
    display.wardrobeCreator = &creator;
    display.commonWardrobeData = &commonWardrobeData;
    display.genderSpecificData = commonWardrobeData.GenderSpecificData.get();
    display.dressupManager = &dressupManager;
    display.mainPanel = &drawer;

    // Children 0 and 1; the tabs follow at 2, 4 and 5 with the list at 3, so that the list moved to a tab's
    // argument (3, 4, 5) stands right under that tab.
    engine::Node& background = Ignored(UiFactory::Fill(drawer, "Background"));
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.SetSprite("Panel");
    backgroundImage.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    display.wardrobeGradient = &background.AddComponent<engine::Gradient>();

    engine::Node& options = drawer.AddChild("WardrobeOptions");
    UiFactory::Sized(options, -1.0f, OptionSize);
    UiFactory::Row(options, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    const std::array<const char*, 5> optionNames{"Hairstyle", "Top", "Bottom", "Shoes", "Accessories"};
    // Pointers to the display's icon fields, in the same order as optionNames. The loop pairs the
    // two arrays by index and passes that index to ShowMenu, so "Shoes" is option 3 and fills
    // shoesIcon. Reordering one array alone would attach icons to the wrong options.
    std::array<engine::Ref<engine::Image>*, 5> icons{&display.hairIcon, &display.topIcon, &display.bottomIcon,
                                                     &display.shoesIcon, &display.accessoriesIcon};
    for (int option = 0; option < 5; ++option) {
        engine::Node& button = options.AddChild(optionNames[static_cast<std::size_t>(option)]);
        UiFactory::RoundButton(button, "ButtonRound", "", OptionSize)
            .onClick.AddListener(engine::Guard(display, [&display, option] { display.ShowMenu(option); }));
        *icons[static_cast<std::size_t>(option)] = button.Find("Icon")->GetComponent<engine::Image>();
    }

    // Added before the list, which puts this tab at 2 and the list at 3. Moving the list to 4
    // shifts "SHOP" up to 3, and moving it to 5 shifts "SHOP" to 3 and "NOT AVAILABLE" to 4, so
    // the list lands directly below the chosen tab each time.
    display.availableButtonText = &Tab(drawer, "PURCHASED", display, VLWardrobeDisplayManager::PurchasedTab);

    engine::Node& items = drawer.AddChild("Items");
    // With a preferred height of 0 and a flexible weight of 1 the list area takes the room left
    // over by the fixed rows, however many tiles it holds. The content scrolls instead of pushing
    // the tabs out.
    UiFactory::Flexible(items, 1.0f, 1.0f).SetPreferredHeight(0.0f);
    display.wardrobeItemHolder = &items;
    // The list scrolls within the room the tabs leave.
    engine::Node& list = UiFactory::ScrollingColumn(items, "Scroll", std::numeric_limits<float>::max());
    list.SetName("DressSet");
    // ScrollingColumn returns the content node, while the ScrollRect is on its parent, so the
    // components below are fetched from two different nodes.
    engine::Node& scrollBox = *list.Parent();
    scrollBox.Rect().Stretch();
    display.dressSetScrollRect = scrollBox.GetComponent<engine::ScrollRect>();
    display.dressSetVerticalLayoutGroup = list.GetComponent<engine::VerticalLayoutGroup>();
    display.dressSetContentSizeFitter = list.GetComponent<engine::ContentSizeFitter>();
    display.dressSetRectTransform = &list;
    // Owned and to-buy headers share this one list and are told apart only by their place relative
    // to the splitters. Locked items have a column of their own, added after the second splitter.
    display.availableHolder = &list;
    display.notPurchasedHolder = &list;

    engine::Node& empty = list.AddChild("NothingOwned");
    UiFactory::Sized(empty, -1.0f, 96.0f);
    ArtPicture(empty, "WardrobeEmpty");
    empty.SetActive(false);
    display.notAvaialbleGraphicGO = &empty;
    // Owned headers come before this one, to-buy headers before the next.
    display.notPurchasedSpliter = &UiFactory::Sized(list.AddChild("NotPurchasedSpliter"), -1.0f, 2.0f).GetNode();
    display.notAvailableSpliter = &UiFactory::Sized(list.AddChild("NotAvailableSpliter"), -1.0f, 2.0f).GetNode();
    engine::Node& locked = list.AddChild("Locked");
    UiFactory::Column(locked, gap);
    display.notAvailableHolder = &locked;

    // These two tabs have to come after "Items", in this order, for the positions passed to
    // ShowPanel to hold.
    display.notPurchasedButtonText = &Tab(drawer, "SHOP", display, VLWardrobeDisplayManager::ShopTab);
    display.notAvailableButtonText = &Tab(drawer, "NOT AVAILABLE", display, VLWardrobeDisplayManager::NotAvailableTab);

    // Added last, at position 6, so it does not shift the tabs or the list. It is inactive and
    // outside the layout, so the templates neither show nor take up room.
    engine::Node& templates = Ignored(drawer.AddChild("Templates"));
    templates.SetActive(false);
    display.panelTemplate = &TileTemplate(templates, commonWardrobeData);
    display.subTitleTemplate = &HeaderTemplate(templates);
    return display;
}

}  // namespace vellora
