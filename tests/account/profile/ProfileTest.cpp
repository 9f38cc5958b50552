/*
 * Follows profile data from the screens to where it is kept: edits, picked avatars and chosen bios
 * are saved into one shared player record and passed on to the social profile, which the tests
 * read back after settling. The fixture wires a sleeping node tree and then wakes it, so the first
 * start has already run when a test body begins. The navigation's current panel tells which screen
 * a step led to. Pickers and the drawer are built by the tests that need them, on the same player
 * record.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/Bio_Container.h"
#include "account/profile/ProfileEditPanel.h"
#include "account/profile/UserNameAndBioDrawerManager.h"
#include "account/profile/VLAvatarIconData.h"
#include "account/profile/VLAvatarImageScript.h"
#include "account/profile/VLAvatarMenuManager.h"
#include "account/profile/VLPlayerProfileManager.h"
#include "core/OnlineServicesFixture.h"
#include "core/data/DataFolder.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

using PanelType = VLNavigationSystem::PanelType;

// The main menu's profile screens over the social service: the panels as views, the navigation, and the
// profile, picker and drawer components wired to small stand-in controls.
class ProfileTest : public testsupport::OnlineServicesTest {
protected:
    ProfileTest() {
        platform::Views::Current().SetRecording(true);
        StartedSocial();
        // The picker does not open until this flag is set. It is global and outlives the fixture,
        // so the destructor sets it back to false for the tests that follow.
        Global::isRemoteAssetsLoaded = true;
        // Twelve icons are icon0 to icon11, so 11 is the last valid number and 12 the first one
        // outside.
        icons.avatarSprite = Icons(12);
        engine::Scene& scene = TestScene();
        engine::Node& root = scene.CreateRoot("Menu");
        // The tree sleeps while it is wired, so that no component starts before its pointers are
        // set. The root is woken only after the last of them.
        root.SetActive(false);
        navigation = &root.AddComponent<VLNavigationSystem>();
        for (const auto& name : navigation->PanelName) {
            // Each panel name gets its own hidden view under the navigation's category, so the
            // navigation has something to show for every panel it can switch to.
            engine::Node& view = root.AddChild(name);
            view.SetActive(false);
            platform::Views::Current().Register(navigation->Category, name, view);
        }
        engine::Node& profileNode = root.AddChild("Profile");
        profile = &profileNode.AddComponent<VLPlayerProfileManager>();
        profile->NavigationSystem = navigation;
        profile->playerDetails = &playerData;
        profile->avatarIcons = &icons;
        profile->avatarImage = &profileNode.AddChild("Avatar").AddComponent<engine::Image>();
        profile->userNameText = &profileNode.AddChild("Username").AddComponent<engine::Text>();
        // Stands in for handing out the starting clothes and notes the gender, so a test can see
        // whether it was called, how often and for whom.
        profile->addAvailableAtStart = [this](VLPlayerData::Gender gender) { starterClothes.push_back(gender); };
        root.SetActive(true);
        // The components start in this frame, and the first-login handling is over by the end of
        // it. A test that needs a first login has to set the flag again.
        Frames(1);
    }
    ~ProfileTest() override { Global::isRemoteAssetsLoaded = false; }

    static std::vector<std::string> Icons(int count) {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) files.push_back("icon" + std::to_string(i) + ".svg");
        return files;
    }
    // A picker over `count` icons, with its tile template and grid.
    VLAvatarMenuManager& Picker(int count) {
        // All pickers share this one table, so building another changes the icons of the earlier
        // ones too. Only the picker built last should be used.
        pickerIcons.avatarSprite = Icons(count);
        engine::Node& node = TestScene().CreateRoot("Picker" + std::to_string(count));
        auto& menu = node.AddComponent<VLAvatarMenuManager>();
        menu.playerDetails = &playerData;
        menu.avatarIcons = &pickerIcons;
        menu.NavigationSystem = navigation;
        menu.selectedAvatarImage = &node.AddChild("Preview").AddComponent<engine::Image>();
        engine::Node& tile = node.AddChild("Template");
        tile.AddComponent<VLAvatarImageScript>().avatarImage = &tile.AddChild("Icon").AddComponent<engine::Image>();
        tile.AddComponent<engine::Button>();
        // The template sleeps and hangs beside the grid, not in it, so it never counts among the
        // grid's children.
        tile.SetActive(false);
        menu.avatarPrefab = &tile;
        menu.avatarContentRect = &node.AddChild("Grid");
        return menu;
    }
    std::string PublicProperty(const std::string& key) { return GetSocialManager::Instance().GetPublicProperty(key); }

    VLPlayerData playerData;
    VLAvatarIconData icons;
    VLAvatarIconData pickerIcons;
    VLNavigationSystem* navigation = nullptr;
    VLPlayerProfileManager* profile = nullptr;
    std::vector<VLPlayerData::Gender> starterClothes;
};

TEST_F(ProfileTest, TheFirstStartShowsTheUploadPanelAndClearsTheFirstLogin) {
    EXPECT_FALSE(VLPlayerProfileManager::firstTimeLogin());
    // A default of 1 is passed, so reading 0 proves that the cleared flag was written and is not
    // just missing.
    EXPECT_EQ(platform::Settings::Current().GetInt("firstTimeLogin", 1), 0);
    EXPECT_EQ(navigation->currentPanelInt, static_cast<int>(PanelType::UploadPanel));
    EXPECT_TRUE(platform::Views::Current().IsVisible(navigation->Category, "BottomPanel"));
}

TEST_F(ProfileTest, ASavedEditReachesTheRecordAndTheSocialProfile) {
    playerData.username("old");
    playerData.bio("old bio");
    VLPlayerData::playerName("Ann");
    profile->ShowProfile();
    EXPECT_EQ(navigation->currentPanelInt, static_cast<int>(PanelType::EditProfilePanel));
    EXPECT_EQ(profile->userNameText->GetText(), "old");
    profile->NameChanged("");
    // Typed with capitals but expected as newstar in both the record and the social display name,
    // so the name is lowered on its way to each.
    profile->UsernameChanged("NewStar");
    profile->BioChanged("");
    profile->SaveChanges();
    // The social profile is updated by requests that are answered later, so it is compared only
    // after settling.
    Settle();
    EXPECT_EQ(VLPlayerData::playerName(), "Ann") << "an empty name is ignored";
    EXPECT_EQ(playerData.username(), "newstar");
    EXPECT_EQ(playerData.bio(), "") << "an empty bio is taken";
    EXPECT_EQ(GetSocialManager::Instance().User().displayName, "newstar");
    EXPECT_EQ(PublicProperty("bio"), "");
}

TEST_F(ProfileTest, AFirstLoginSaveWaitsForAGender) {
    VLPlayerProfileManager::firstTimeLogin(true);
    // A gender already on record does not count as a choice: the first save below is still
    // refused, until GenderChanged has been called.
    VLPlayerData::gender(VLPlayerData::Gender::Male);
    playerData.username("before");
    profile->ShowProfile();
    profile->UsernameChanged("first");
    profile->SaveChanges();
    EXPECT_EQ(playerData.username(), "before") << "nothing at all happens without a gender";
    EXPECT_EQ(navigation->currentPanelInt, static_cast<int>(PanelType::EditProfilePanel));

    // The number is the picker's value for Female, as the check of the stored gender shows.
    profile->GenderChanged(2);
    profile->SaveChanges();
    EXPECT_FALSE(VLPlayerProfileManager::firstTimeLogin());
    EXPECT_EQ(VLPlayerData::gender(), VLPlayerData::Gender::Female);
    // One entry only: the refused save handed out nothing, and the accepted one used the gender
    // just chosen rather than the Male stored before.
    EXPECT_EQ(starterClothes, (std::vector<VLPlayerData::Gender>{VLPlayerData::Gender::Female}));
    EXPECT_EQ(playerData.username(), "first");
}

TEST_F(ProfileTest, IconNumbersOutsideTheTableShowTheFallback) {
    // Covers the last valid number, the first one beyond it, one far beyond and a negative one. No
    // frame runs in between, so setting the number has to update the image at once.
    for (const int number : {11, 12, 99, -1}) {
        playerData.AvatarNumber(number);
        EXPECT_EQ(profile->avatarImage->ArtFile(), number == 11 ? "icon11.svg" : "icon0.svg") << number;
    }
}

TEST_F(ProfileTest, ThePickerOffersEveryIconButTheFallbackAndSavesTheChoice) {
    // The icon at 0 is the fallback and gets no tile, so ten icons give nine tiles and a single
    // icon gives none. An empty grid still counts as set up.
    for (const int count : {10, 1}) {
        VLAvatarMenuManager& menu = Picker(count);
        menu.OpenAvatarSelectionMenu(static_cast<int>(PanelType::EditProfilePanel));
        EXPECT_EQ(menu.avatarContentRect->ChildCount(), static_cast<std::size_t>(count - 1)) << count;
        EXPECT_TRUE(menu.avatarMenuSet);
    }
    VLAvatarMenuManager& menu = Picker(10);
    // The number 12 is valid for the profile's twelve icons but not for this picker's ten, so its
    // preview has to open on the fallback.
    playerData.AvatarNumber(12);
    menu.OpenAvatarSelectionMenu(static_cast<int>(PanelType::EditProfilePanel));
    EXPECT_EQ(menu.selectedAvatarImage->ArtFile(), "icon0.svg");
    EXPECT_EQ(navigation->currentPanelInt, static_cast<int>(PanelType::ChangeAvatarPanel));
    menu.OpenAvatarSelectionMenu(static_cast<int>(PanelType::EditProfilePanel));
    EXPECT_EQ(menu.avatarContentRect->ChildCount(), 9u) << "the grid is built once";

    // Tiles begin at icon1 because the fallback is left out, so the child at index 2 stands for
    // icon3.
    engine::Node& third = *menu.avatarContentRect->Child(2);
    third.GetComponent<engine::Button>()->Press();
    EXPECT_EQ(menu.selectedAvatarImage->ArtFile(), "icon3.svg");
    // Saving writes the number to the record, publishes it as text and leads back to the edit
    // panel that was given when the picker was opened.
    menu.SaveChanges();
    Settle();
    EXPECT_EQ(playerData.AvatarNumber(), 3);
    EXPECT_EQ(PublicProperty("avatar"), "3");
    EXPECT_EQ(navigation->currentPanelInt, static_cast<int>(PanelType::EditProfilePanel));
}

TEST_F(ProfileTest, BeforeTheGameDataLoadsThePickerSaysToWait) {
    Global::isRemoteAssetsLoaded = false;
    VLAvatarMenuManager& menu = Picker(10);
    menu.OpenAvatarSelectionMenu(static_cast<int>(PanelType::EditProfilePanel));
    // The flag stays false, so the grid does not count as built after a refused opening.
    EXPECT_FALSE(menu.avatarMenuSet);
    EXPECT_NE(navigation->currentPanelInt, static_cast<int>(PanelType::ChangeAvatarPanel));
}

TEST_F(ProfileTest, TheDrawerStoresTheChosenSuggestionAndRefreshesOnEachPress) {
    // The bios come from the game's own data file, so the test compares with what was generated
    // instead of with fixed texts. The generator only points to this object, which therefore has
    // to outlive the presses below.
    const Bio_Container bios = Bio_Container::Load(DataFolder::Find() / Bio_Container::DataFile);
    engine::Node& node = TestScene().CreateRoot("Drawer");
    node.SetActive(false);
    platform::Views::Current().Register("MainMenu", UserNameAndBioDrawerManager::DrawerView, node);
    auto& drawer = node.AddComponent<UserNameAndBioDrawerManager>();
    // Four texts for four suggestions; text i on the drawer shows entry i of the panel's generated
    // data.
    for (int i = 0; i < 4; ++i) {
        drawer.commentTexts.emplace_back(&node.AddChild(std::to_string(i)).AddComponent<engine::Text>());
    }
    auto& ok = node.AddChild("OK").AddComponent<engine::Button>();
    auto& refresh = node.AddChild("Refresh").AddComponent<engine::Button>();
    drawer.okButton = &ok;
    drawer.refreshButton = &refresh;
    auto& generator = node.AddComponent<BioGenerator>();
    generator.bioContainer = &bios;
    generator.AssignBioList({0, 1, 2});
    auto& edit = node.AddComponent<ProfileEditPanel>();
    edit.playerData = &playerData;
    edit.bioGenerator = &generator;
    edit.drawerManager = &drawer;
    node.SetActive(true);

    edit.RefreshBio();
    ASSERT_EQ(edit.generatedData.size(), 4u);
    // Options count from 0, so this picks the third text, and the colours tell it from its
    // neighbours.
    drawer.OnOptionSelected(2);
    EXPECT_EQ(drawer.commentTexts[2]->GetColor(), drawer.textSelectedColor);
    EXPECT_EQ(drawer.commentTexts[1]->GetColor(), drawer.textDeselectedColor);
    // Copied now, because the refreshes further down replace the generated data.
    const std::string chosen = edit.generatedData[2];
    ok.Press();
    Settle();
    EXPECT_EQ(playerData.bio(), chosen);
    EXPECT_EQ(PublicProperty("bio"), chosen);

    // Pressed twice, since a refresh that worked only the first time would leave the old texts on
    // the drawer.
    for (int press = 0; press < 2; ++press) {
        refresh.Press();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(drawer.commentTexts[i]->GetText(), edit.generatedData[i]);
    }
    ok.Press();  // the choice made last stays
    // The choice is a position and not a text: option 2 is still selected after both refreshes,
    // and the new text found there is what gets stored.
    EXPECT_EQ(playerData.bio(), edit.generatedData[2]);
}

}  // namespace
}  // namespace vellora
