/*
 * Drives the wardrobe drawer as a player would and reads the result back from the scene nodes. A
 * small female catalogue feeds the avatar, the dress-up manager and the drawer built over them. A
 * test opens an option with ShowMenu, switches tab or taps a tile, then compares the visible
 * headers and tiles, the tab labels, the worn ids and the recorded popups and sounds. Fixture and
 * tests share the catalogue, so setting a bought flag and opening the option again changes the
 * list. The sorting lists nothing while the loaded flag on Global is down, so the fixture raises
 * it before it builds the drawer.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "RecordingViews.h"
#include "TestEngine.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/ViewEvent.h"
#include "platform/views/Views.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/mainmenu/panels/dressup/WardrobeDrawerBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/catalogue/VLWardrobeCreator.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/drawer/VLWardrobeDisplayManager.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"
#include "wardrobe/drawer/VLWardrobeSubCategoryPanel.h"

namespace vellora {
namespace {

using namespace wardrobetest;
using Status = VLWardrobeData::WardrobeItemStatus;
using Option = VLWardrobeData::WardrobeOptions;
using Sub = VLWardrobeData::DressSubCategory;

// Female tops: 1 and 70 to buy (one header far apart), 2 a dress to buy, 3 locked until level 7, 66 the starter
// inner (owned), 71 bought. Bottoms: 67 the starter inner, 10 and 11 to buy. Shoes: 20, to buy only.
std::shared_ptr<VLGenderSpecificData> DrawerData() {
    std::map<std::int32_t, WardrobeItem> female;
    const std::pair<std::int32_t, Type> types[] = {{1, Type::Top},     {2, Type::FullDress}, {3, Type::Top},
                                                   {70, Type::Top},    {71, Type::Top},      {10, Type::Bottom},
                                                   {11, Type::Bottom}, {20, Type::Shoes}};
    for (const auto& [id, type] : types) female[id] = Item(id, type);
    // Item 3 is a top like 1 and 70, so its level is what moves it from the shop to the NOT
    // AVAILABLE tab.
    female[3].AvailableLevel = 7;
    return GenderData(female);
}

class DrawerTest : public testsupport::EngineTest {
protected:
    // The steps build on one another: flag, catalogue and prices first, then the popup template,
    // then the avatar with its dress-up manager, and last the drawer, whose Build call takes the
    // manager and the common data.
    DrawerTest() {
        Global::isRemoteAssetsLoaded = true;
        VLPlayerData::gender(Gender::Female);
        common.GenderSpecificData = data;
        common.Price.assign(15, 100);
        // Index 1 is the female catalogue. The mark is set before the drawer is built, so 71
        // counts as owned from the first opening on.
        data->WardrobeData[1].WardrobeList[71].Purchased(true);

        engine::Node& popups = TestScene().CreateRoot("Popups");
        engine::Node& popupRoot = popups.AddChild(VLWardrobeDisplayManager::NotAvailablePopupName);
        auto& popup = views->RegisterTemplate(VLWardrobeDisplayManager::NotAvailablePopupName, popupRoot);
        popup.AddLabelSlot(popupRoot.AddChild("Label").AddComponent<engine::Text>());
        popup.AddImageSlot(popupRoot.AddChild("Image").AddComponent<engine::Image>());
        popup.AddButtonSlot(popupRoot.AddChild("Button").AddComponent<engine::Button>());

        engine::Node& avatarNode = TestScene().CreateRoot("Avatar");
        avatarNode.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 800.0f});
        avatar = &AvatarBuilder::Build(avatarNode, *data, *backgrounds);
        auto& dressup = avatarNode.AddComponent<LMDressupManager>();
        dressup.GenderSpecificData = data.get();
        dressup.AvatarDressupManager = avatar;

        engine::Node& area = TestScene().CreateRoot("Drawer");
        area.Rect().PlaceAt({0.0f, 0.0f, 540.0f, 480.0f});
        display = &WardrobeDrawerBuilder::Build(area, dressup, common);
        Frames(1);
    }
    // The flag is static and would otherwise stay raised for whatever test runs next in the same
    // process.
    ~DrawerTest() override { Global::isRemoteAssetsLoaded = false; }

    engine::Node& Drawer() { return At("Drawer/WardrobeDrawer"); }

    // The shown list, top down: each shown header as "Title:Item..,Item..", "|" for a splitter between groups.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        AddShown(At("Drawer/WardrobeDrawer/Items/Scroll/DressSet"), shown);
        return shown;
    }
    // Walks the children in sibling order and appends to the caller's vector, so it can call
    // itself for a nested group without losing the order. A hidden child is skipped together with
    // everything under it.
    static void AddShown(engine::Node& list, std::vector<std::string>& shown) {
        for (const auto& child : list.Children()) {
            if (!child->ActiveSelf()) continue;
            if (child->Name().ends_with("Spliter")) {
                shown.push_back("|");
            } else if (child->Name() == "Locked") {
                // The Locked node is a mere container: its children are listed in its place and
                // its own name does not appear.
                AddShown(*child, shown);
            } else if (child->GetComponent<VLWardrobeSubCategoryPanel>()) {
                std::string line = child->Find("Title")->GetComponent<engine::Text>()->GetText() + ":";
                for (const auto& tile : child->Find("Items")->Children()) {
                    if (tile->ActiveSelf()) line += tile->Name() + ",";
                }
                // Cuts the last comma, so "Top:Item1,Item70," becomes "Top:Item1,Item70". A header
                // without a visible tile loses its colon instead and reads "Top", which still
                // stands out in a comparison.
                shown.push_back(line.substr(0, line.size() - 1));
            } else {
                shown.push_back(child->Name());
            }
        }
    }

    std::string Label(const std::string& tab) {
        return At("Drawer/WardrobeDrawer/" + tab + "/Label").GetComponent<engine::Text>()->GetText();
    }
    std::vector<std::string> Labels() { return {Label("PURCHASED"), Label("SHOP"), Label("NOT AVAILABLE")}; }

    // The shown tile of item `id`.
    engine::Node& Tile(std::int32_t id) {
        // Searches the whole drawer by node name and takes a match only if its ancestors are
        // active too. An item on a closed tab therefore counts as not shown, and the throw below
        // fails the test with its id rather than handing back a null node.
        for (auto* tile : Drawer().GetComponentsInChildren<VLWardrobePanelManager>()) {
            if (tile->GetNode().Name() == "Item" + std::to_string(id) && tile->GetNode().ActiveInHierarchy()) {
                return tile->GetNode();
            }
        }
        throw std::runtime_error("no shown tile Item" + std::to_string(id));
    }
    void Tap(std::int32_t id) { Tile(id).GetComponent<engine::Button>()->Press(); }
    bool Marked(std::int32_t id) { return Tile(id).Find("Selected")->ActiveSelf(); }

    bool Wears(std::int32_t id) {
        const auto ids = avatar->GetItemIDs();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Member initialisers run before the constructor body, so the views, catalogue and backgrounds
    // are ready when the body uses them.
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    std::shared_ptr<VLGenderSpecificData> data = DrawerData();
    std::shared_ptr<VLLocationData> backgrounds = Backgrounds();
    LMCommonWardrobeData common;
    VLPlayerData player;
    VLAvatarDressupManager* avatar = nullptr;
    VLWardrobeDisplayManager* display = nullptr;
};

TEST_F(DrawerTest, TabsShowTheirGroupsUnderHeadersInCatalogueOrderWithTheirCounts) {
    display->ShowMenu(1);
    // Owned: the starter inner (66) before the bought top (71); to buy: 1 and 70 under one header placed where 1
    // stands, before the dress.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Inner:Item66", "Top:Item71", "|", "Top:Item1,Item70",
                                                 "Full Dress:Item2", "|"}));
    // The open tab alone carries a count: 66 and 71 make two.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"PURCHASED (2)", "SHOP", "NOT AVAILABLE"}));
    EXPECT_EQ(At("Drawer/WardrobeDrawer/Items").SiblingIndex(), 3);  // right under its tab
    // Each header has a path of its own, so scripts reach every tile.
    EXPECT_TRUE(At("Drawer/WardrobeDrawer/Items/Scroll/DressSet/ShopTop/Items/Item70").ActiveSelf());
    EXPECT_TRUE(At("Drawer/WardrobeDrawer/Items/Scroll/DressSet/PurchasedTop/Items/Item71").ActiveSelf());

    At("Drawer/WardrobeDrawer/SHOP").GetComponent<engine::Button>()->Press();
    // The splitter after the owned group stays although that group is closed, so the list begins
    // with one. The count is of items, not headers: 1, 70 and 2 make three.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"|", "Top:Item1,Item70", "Full Dress:Item2", "|"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"PURCHASED", "SHOP (3)", "NOT AVAILABLE"}));
    EXPECT_EQ(At("Drawer/WardrobeDrawer/Items").SiblingIndex(), 4);

    display->ShowPanel(VLWardrobeDisplayManager::NotAvailableTab);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"|", "|", "Top:Item3"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"PURCHASED", "SHOP", "NOT AVAILABLE (1)"}));

    // Another option reuses the pools: the bottoms, and no top left over.
    display->ShowMenu(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Inner:Item67", "|", "Lowers:Item10,Item11", "|"}));
    EXPECT_THROW(display->ShowPanel(6), std::out_of_range);
    EXPECT_THROW(display->ShowMenu(5), std::out_of_range);
}

TEST_F(DrawerTest, AnOptionWithoutOwnedItemsOpensOnTheShopTab) {
    // Option 3 is shoes, where item 20 is for sale and nothing is owned, so the drawer passes over
    // the PURCHASED tab on which the other options opened.
    display->ShowMenu(3);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"PURCHASED", "SHOP (1)", "NOT AVAILABLE"}));
    EXPECT_FALSE(At("Drawer/WardrobeDrawer/Items/Scroll/DressSet/NothingOwned").ActiveSelf());

    display->ShowPanel(VLWardrobeDisplayManager::PurchasedTab);
    // The notice belongs to the PURCHASED tab: choosing that tab by hand brings it up, and the
    // label shows a zero instead of dropping the count.
    EXPECT_TRUE(At("Drawer/WardrobeDrawer/Items/Scroll/DressSet/NothingOwned").ActiveSelf());
    EXPECT_EQ(Label("PURCHASED"), "PURCHASED (0)");
}

TEST_F(DrawerTest, BoughtItemsLeaveTheShopAtTheNextOpening) {
    display->ShowMenu(1);
    data->WardrobeData[1].WardrobeList[1].Purchased(true);
    data->WardrobeData[1].WardrobeList[70].Purchased(true);
    display->ShowMenu(1);
    // A header stands where its first item does. With 1 now owned, Top begins at 1 and comes
    // before Inner at 66; while 71 was the one bought top, it came after.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Top:Item1,Item70,Item71", "Inner:Item66", "|", "Full Dress:Item2", "|"}));
    EXPECT_EQ(Label("PURCHASED"), "PURCHASED (4)");
}

TEST_F(DrawerTest, WearingAToBuyItemAnnouncesItOnceAndItsReplacementDeselectsIt) {
    int selected = 0, deselected = 0;
    auto onSelected = VLWardrobePanelManager::onWardrobeItemSelected.Subscribe([&] { ++selected; });
    auto onDeselected = VLWardrobePanelManager::onWardrobeItemDeselected.Subscribe([&] { ++deselected; });
    display->ShowMenu(1);

    // The PURCHASED tab also lists the to-buy groups below the owned one, so items 1 and 70 can be
    // tapped without opening SHOP.
    Tap(1);
    EXPECT_TRUE(Wears(1));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(70));
    EXPECT_EQ(selected, 1);
    display->ShowSelectedItems();  // marking again announces nothing new
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(deselected, 0);

    Tap(70);  // the same slot: 1 comes off
    EXPECT_TRUE(Wears(70));
    EXPECT_FALSE(Wears(1));
    EXPECT_FALSE(Marked(1));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(deselected, 1);

    Tap(71);  // an owned item is worn without an announcement, and takes 70's slot
    EXPECT_TRUE(Wears(71));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(deselected, 2);
}

TEST_F(DrawerTest, ALockedTileSaysItsLevelAndWearsNothing) {
    display->ShowMenu(1);
    // Item 3 is listed on this tab; on the one ShowMenu opens, Tile would throw for it.
    display->ShowPanel(VLWardrobeDisplayManager::NotAvailableTab);
    Tap(3);
    EXPECT_FALSE(Wears(3));
    ASSERT_EQ(views->Popups().size(), 1u);
    const auto& popup = *views->Popups().back();
    EXPECT_EQ(popup.templateName, "WardrobeItemNotAvailablePopUp");
    EXPECT_EQ(popup.labels,
              (std::vector<std::string>{"Wardrobe item not available\nUnlocks at <color=#a662f7>Level 7</color>"}));
    EXPECT_EQ(popup.images, (std::vector<std::string>{"Tile3"}));
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.buttonActions, 1u);
    EXPECT_TRUE(Tile(3).Find("Lock")->ActiveSelf());
    EXPECT_FALSE(Tile(3).Find("Price")->ActiveSelf());

    testsupport::LogCapture log;
    // Puts a second recorder in place of the first, so the popup lookup fails. The tap must then
    // log one error and return, not throw.
    scope.Use<platform::Views>(testsupport::RecordingViews());  // no popup templates
    Tap(3);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Popup not exist!"}));
}

TEST_F(DrawerTest, TileClicksPlayTheSoundOfTheItemsKindWhileSoundEffectsAreOn) {
    struct Case {
        Type type;
        const char* sound;
    };
    // Several kinds share a sound. A plain top falls in with headgear under the ornament sound,
    // while an inner top uses the one for dresses.
    const Case cases[] = {
        {Type::Beard, "VELL_OutFitHairSelection_Ok"},  {Type::Hairstyle, "VELL_OutFitHairSelection_Ok"},
        {Type::TopInner, "VELL_OutFitDressSelect_Ok"}, {Type::FullDress, "VELL_OutFitDressSelect_Ok"},
        {Type::BottomInner, "VELL_OutFitDressSelect_Ok"}, {Type::Bottom, "VELL_OutFitSkirtSelect_Ok"},
        {Type::Shoes, "VELL_OutFitShoesSelect_Ok"},    {Type::Top, "VELL_OutFitOrnamentSelect_Ok"},
        {Type::Headgear, "VELL_OutFitOrnamentSelect_Ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(VLWardrobePanelManager::ClickSound(c.type), c.sound);

    const auto played = [] {
        std::vector<std::string> sounds;
        for (const auto& record : platform::AudioManager::Current().Records()) sounds.push_back(record.sound);
        return sounds;
    };
    display->ShowMenu(3);
    Tap(20);
    EXPECT_EQ(played(), (std::vector<std::string>{"VELL_OutFitShoesSelect_Ok"}));
    platform::Settings::Current().SetInt(VLWardrobePanelManager::SFXToggleKey, 0);
    Tap(20);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(DrawerTest, ADisplayDrawerOnlyShowsAndOpensTheDressUpPanelWhenHidden) {
    engine::Node& navigationNode = TestScene().CreateRoot("Navigation");
    navigationNode.AddComponent<VLNavigationSystem>();
    for (const std::string& name : VLNavigationSystem::DefaultPanelNames()) {
        views->Register("MainMenu", name, TestScene().CreateRoot(name));
    }
    // From here on the drawer is for display: its tiles must neither dress the avatar nor take a
    // mark.
    display->isGameWardrobe = false;
    Frames(1);
    const auto shownDressup = [this] {
        int shown = 0;
        for (const auto& call : views->Calls()) {
            shown += call.name == "DressupPanel" && call.kind == platform::ViewEventKind::Show ? 1 : 0;
        }
        return shown;
    };

    display->ShowMenu(1);  // the drawer is shown: no panel change
    EXPECT_EQ(shownDressup(), 0);
    Tap(1);
    EXPECT_FALSE(Wears(1));
    EXPECT_FALSE(Marked(1));

    // Hiding the root above the built drawer is enough for it to count as hidden, and opening an
    // option then goes through the navigation.
    At("Drawer").SetActive(false);
    display->ShowMenu(1);
    EXPECT_EQ(shownDressup(), 1);
}

TEST_F(DrawerTest, BeforeTheContentIsLoadedTheSortingListsNothing) {
    Global::isRemoteAssetsLoaded = false;
    VLWardrobeCreator creator;
    creator.GenderSpecificData = data.get();
    creator.InitWardrobe();
    EXPECT_EQ(creator.GetCount(Status::Available, Option::Top), 0);
    EXPECT_TRUE(creator.GetSubtitle(Status::NotPurchased, Option::Top).empty());
    // Selected has no count of its own and throws, although GetSubtitle below accepts it.
    EXPECT_THROW(creator.GetCount(Status::Selected, Option::Top), std::out_of_range);

    Global::isRemoteAssetsLoaded = true;
    creator.RefreshWardrobe();
    // Available stands for the owned group: 66 and 71 are counted, not the three items for sale.
    // The same creator fills up on refresh without a second InitWardrobe.
    EXPECT_EQ(creator.GetCount(Status::Available, Option::Top), 2);
    // The worn marks' group is the owned one.
    EXPECT_EQ(creator.GetSubtitle(Status::Selected, Option::Top), (std::vector<Sub>{Sub::Inner, Sub::Top}));
    EXPECT_EQ(creator.GetSubtitle(Status::Selected, Option::Top), creator.GetSubtitle(Status::Available, Option::Top));
}

}  // namespace
}  // namespace vellora
