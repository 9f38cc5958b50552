/*
 * Plays the guided dress-up tutorial for both genders with real pointer taps, so the blocker that
 * the tutorial lays over the screen takes part as it does for a player. The fixture sets up a new
 * player and loads the menu, and OpenGame then starts the game and with it the tutorial. The
 * controller's task index is the thread through the test: the welcome is 0, the three clothing
 * picks are 1 to 3, the camera is 4 and paying is 5. The helpers check that index as they go, so
 * they must be called in that order.
 */
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "TestEngine.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/tutorial/TutorialController.h"
#include "wardrobe/drawer/LMDressupManager.h"
#include "wardrobe/dressup/VLDressupPanelManager.h"

namespace vellora {
namespace {

using Gender = VLPlayerData::Gender;
using Type = VLWardrobeData::ImageType;

const std::string Game = "MainMenu/DressupPanel/Content/";
const std::string Drawer = Game + "Drawer/WardrobeDrawer/";
const std::string Overlay = "Tutorial/TutorialUi/";

// A new player of the test's gender in the main menu as `--scene MainMenu` starts it, with guided tutorials on.
class DressupTutorialTest : public testsupport::GameTest, public ::testing::WithParamInterface<Gender> {
protected:
    // Gender and food tutorial are saved before the scene loads, while the dress-up flag is left
    // alone so that its tutorial is still due.
    DressupTutorialTest() {
        VLPlayerData::gender(GetParam());
        VLPlayerData::IsFoodTutorialComplete(true);  // the first play's food game comes before this one
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }
    void OpenGame() {
        VLBottomButtons::OnStoryButtonPressed.Invoke();
        Seconds(0.7);  // a frame to begin, then the welcome's start delay
    }

    // The tutorial asset meant for the gender under test; the tests compare the controller's
    // current tutorial with it by address.
    std::shared_ptr<const Tutorial> Expected() const {
        return GetParam() == Gender::Male ? GameDataAssets::DressupMaleTutorial()
                                          : GameDataAssets::DressupFemaleTutorial();
    }
    TutorialController& Controller() { return *TutorialController::Instance(); }
    // Looks at the canvas and not at the node: the overlay stays in the tree when it is hidden,
    // and only its canvas is switched off.
    bool OverlayShown() { return At("Tutorial/TutorialUi").GetComponent<engine::Canvas>()->Enabled(); }
    // Each gender has its own speaking character in the overlay, so the bubble has to be read from
    // the matching one.
    std::string Speech() {
        const std::string who = GetParam() == Gender::Male ? "men" : "woman";
        return At(Overlay + "content/charactersController/" + who + "/Bubble/bubbleText")
            .GetComponent<engine::Text>()
            ->GetText();
    }
    bool Takes(const std::string& path) { return engine::Input::TakesTap(At(path)); }

    // A tap where a player's finger would land: on whatever lies topmost there, the tutorial's blocker included.
    void TapAt(engine::Vector2 point) {
        // Goes to a point on the screen and not to a node, so whichever node is on top there
        // receives the press. The half second after it gives the tutorial time to move on.
        engine::Input::PointerDown(point);
        engine::Input::PointerUp(point);
        Seconds(0.5);
    }
    void TapOn(const std::string& path) { TapAt(At(path).WorldRect().Center()); }
    // For controls the player may use right now. Use TapOn for those lying under the blocker,
    // because the check here would fail for them.
    void TapControl(const std::string& path) {
        ASSERT_TRUE(Takes(path)) << path << " takes no tap";
        TapOn(path);
    }

    // The first tile of the open tab whose item is of one of `types` (`group`: "Shop" or "Purchased").
    std::string Tile(const std::string& group, std::initializer_list<Type> types) {
        const VLWardrobeData& catalogue = GameDataAssets::GenderData().Wardrobe(GetParam());
        for (const auto& header : At(Drawer + "Items/Scroll/DressSet").Children()) {
            engine::Node* items = header->Find("Items");
            // Passes over nodes without items, sections of a tab that isn't open and sections of
            // the other group. The tab must therefore be opened before this is called.
            if (!items || !header->ActiveInHierarchy() || !header->Name().starts_with(group)) continue;
            for (const auto& tile : items->Children()) {
                if (!tile->ActiveInHierarchy() || !tile->Name().starts_with("Item")) continue;
                // The number in the tile's name is its place in the catalogue: "Item12" loses its
                // first four letters and gives entry 12. A number beyond the list throws.
                const Type type = catalogue.WardrobeList.at(std::stoul(tile->Name().substr(4))).Type;
                if (std::find(types.begin(), types.end(), type) != types.end()) return tile->Path();
            }
        }
        // Records the failure without stopping, and returns a path that exists so that the caller
        // still has something to tap.
        ADD_FAILURE() << "the tab offers no tile of the type asked for";
        return Drawer;
    }

    // The free step asking for one part: the player opens the option's tab and puts a tile on. A tile to buy
    // takes the step on within its tap; an owned one by the next tap at the latest.
    void Pick(const char* option, std::initializer_list<Type> types) {
        // Remembered so that progress can be measured against it: the top is picked at step 1 and
        // must leave the controller at step 2.
        const int step = Controller().CurrentTaskIndex();
        EXPECT_FALSE(Takes("MainMenu/DressupPanel/Header/BackButton")) << "the way out is fenced while dressing";
        EXPECT_FALSE(Takes(Game + "Stage/CameraButton")) << "the camera waits for its own step";
        EXPECT_TRUE(Takes(Overlay + "skipButton")) << "skipping is always possible";
        TapControl(Drawer + "WardrobeOptions/" + option);
        TapControl(Drawer + tab);
        TapControl(Tile(tab == "SHOP" ? "Shop" : "Purchased", types));
        // A tile already owned may need one more tap to move on. The index is checked first,
        // because a tap too many could carry over into the next step.
        if (tab == "PURCHASED" && Controller().CurrentTaskIndex() == step) TapOn("MainMenu");
        ASSERT_EQ(Controller().CurrentTaskIndex(), step + 1) << option;
        Seconds(0.2);
    }

    // The three picks and the camera, which opens the invoice.
    void DressAndPressTheCamera(const std::string& from) {
        // Has to come first, since Pick reads it to choose the tab and the group of tiles.
        tab = from;
        TapOn("MainMenu");  // the welcome
        ASSERT_EQ(Controller().CurrentTaskIndex(), 1);
        Pick("Top", {Type::Top});
        // Either kind of clothing fulfils this step, so the first tile of one or the other will
        // do.
        Pick("Bottom", {Type::Bottom, Type::Leggings});
        Pick("Shoes", {Type::Shoes});
        ASSERT_EQ(Controller().CurrentTaskIndex(), 4);
        // TakesTap is false because the overlay lies on top, so the camera is reached by a tap on
        // the screen point, which the hotspot passes on.
        EXPECT_FALSE(Takes(Game + "Stage/CameraButton")) << "the tutorial's blocker lies over the game";
        TapOn(Game + "Stage/CameraButton");  // on the hotspot, which presses the camera below
        ASSERT_EQ(Controller().CurrentTaskIndex(), 5);
    }

    std::string tab = "SHOP";
};

TEST_P(DressupTutorialTest, ANewPlayersOpeningBeginsTheTutorialOfTheirGender) {
    ASSERT_NE(Expected(), nullptr);
    OpenGame();
    EXPECT_EQ(Controller().CurrentTutorial(), Expected().get());
    EXPECT_EQ(Controller().CurrentTaskIndex(), 0);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Speech(), Expected()->GetTask(0).text);
    // The start is also saved in the settings, not just held by the controller.
    EXPECT_EQ(platform::Settings::Current().GetInt(VLDressupPanelManager::TutorialBeginKey, 0), 1);
}

TEST_P(DressupTutorialTest, OnceTheTutorialIsCompleteTheGameOpensWithoutIt) {
    // Set after the scene has loaded and before the game opens, which shows that the flag is read
    // on opening and not once at start-up.
    VLPlayerData::IsDressupTutorialComplete(true);
    OpenGame();
    EXPECT_EQ(Controller().CurrentTutorial(), nullptr);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Takes("MainMenu/DressupPanel/Header/BackButton"));
}

TEST_P(DressupTutorialTest, FollowedThroughTheTutorialEndsOnThePaidCheckoutAndThePhoto) {
    OpenGame();
    DressAndPressTheCamera("SHOP");
    // The invoice hangs under a popup root of its own, outside the menu's tree, and carries
    // "(Clone)" in its name.
    const std::string pay = "MainMenuPopups/InvoicePopUp(Clone)/Card/Button0";
    ASSERT_TRUE(At(pay).ActiveInHierarchy()) << "the camera opened the invoice";
    // The same pattern as with the camera: the button takes no tap itself, and the tap on its
    // place is handed down by the tutorial.
    EXPECT_FALSE(Takes(pay));
    TapOn(pay);
    Seconds(1.5);

    EXPECT_TRUE(VLPlayerData::IsDressupTutorialComplete());
    // Only has to be below the starting 700, because the price depends on which tiles came first
    // in the shop.
    EXPECT_LT(GameDataAssets::PlayerData().NormalCurrency(), 700) << "the outfit was paid for";
    EXPECT_FALSE(Controller().IsTutorialPlaying());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(platform::Views::Current().IsVisible("MainMenu", "UploadImagePanel")) << "the photo was taken";
}

TEST_P(DressupTutorialTest, WithNothingToPayThePayStepPressesNothingAndStillEnds) {
    OpenGame();
    // Makes every tile an owned one without touching the balance, as the 700 below confirms. It
    // must happen before dressing, since the picks then look for tiles in the purchased group.
    At(Game + "Stage/Avatar").GetComponent<LMDressupManager>()->PurchaseAll();
    DressAndPressTheCamera("PURCHASED");
    Seconds(0.5);
    // With nothing to pay the camera skips the invoice and goes straight to the photo, while the
    // tutorial is still on its pay step.
    EXPECT_TRUE(platform::Views::Current().IsVisible("MainMenu", "UploadImagePanel")) << "no invoice: the photo";
    TapOn(Overlay + "hotspot");  // where the finger points

    // The overlay goes away although the tutorial isn't marked complete, so ending it and
    // completing it are two separate things.
    EXPECT_FALSE(VLPlayerData::IsDressupTutorialComplete()) << "only a paid checkout completes it";
    EXPECT_EQ(GameDataAssets::PlayerData().NormalCurrency(), 700);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(platform::Views::Current().IsVisible("MainMenu", "UploadImagePanel"));
}

// The last argument names the two runs, so that a report shows Male or Female in place of a
// number.
INSTANTIATE_TEST_SUITE_P(BothGenders, DressupTutorialTest, ::testing::Values(Gender::Male, Gender::Female),
                         [](const auto& info) { return info.param == Gender::Male ? "Male" : "Female"; });

}  // namespace
}  // namespace vellora
