/*
 * Assembles the profile edit page and wires it to a profile manager on the navigation's node, and
 * to two text generators and an edit panel on the page's own node, all sharing one set of player
 * data. Typing, saving and discarding go to the profile manager, while the suggestion buttons
 * refresh a generated text through the edit panel and then show the drawer. Build has to run
 * before Connect, which looks the finished page up by its node path to add the drawer and the icon
 * picker's listener.
 */
#include "scenes/mainmenu/panels/EditProfilePanelBuilder.h"

#include <numeric>
#include <vector>

#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/GenId.h"
#include "account/onboarding/UsernameGenerator.h"
#include "account/profile/ProfileEditPanel.h"
#include "account/profile/UserNameAndBioDrawerManager.h"
#include "account/profile/VLAvatarMenuManager.h"
#include "account/profile/VLPlayerProfileManager.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/views/Views.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "scenes/mainmenu/panels/UsernameAndBioDrawerPanelBuilder.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float AvatarSize = 120.0f;
using PanelType = VLNavigationSystem::PanelType;

// The drawer offers names and bios of every genre.
std::vector<int> EveryGenre() {
    // Sized first and then filled with 0, 1, 2 and so on, so the ids run from 0 to GenIdCount - 1.
    // A count of 3 would give {0, 1, 2}, and a genre added to the count is picked up here without
    // a change.
    std::vector<int> genres(GenIdCount);
    std::iota(genres.begin(), genres.end(), 0);
    return genres;
}

}  // namespace

// Builds the page from top to bottom and fills in the profile manager's pointers as the widgets
// they refer to come into being. The listeners capture references to components, not to locals, so
// they stay valid after the return for as long as those components live.
engine::Node& EditProfilePanelBuilder::Build(engine::Node& screen, const std::string& name,
                                            VLNavigationSystem& navigation) {
    const Theme& look = Theme::Current();
    VLPlayerData& playerData = GameDataAssets::PlayerData();
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Edit Profile", true);

    // Goes on the navigation's node and not on the page, because AddEditButton looks for it there.
    auto& profile = navigation.GetNode().AddComponent<VLPlayerProfileManager>();
    profile.NavigationSystem = &navigation;
    profile.playerDetails = &playerData;
    profile.avatarIcons = &GameDataAssets::AvatarIcons();
    profile.maleIcon = "account/gender-male.svg";
    profile.femaleIcon = "account/gender-female.svg";
    // The wardrobe is looked up by gender when the manager calls this, not while the page is being
    // built.
    profile.addAvailableAtStart = [](VLPlayerData::Gender gender) {
        GameDataAssets::GenderData().Wardrobe(gender).AddAvailableAtStart();
    };
    // Leaving by the header does the same as the Discard button, so unsaved edits are not kept by
    // going back.
    page.header.back->onClick.AddListener(engine::Guard(profile, [&profile] { profile.DiscardChanges(); }));

    engine::Node& card = UiFactory::Card(page.content, "Profile");
    engine::Node& avatar = card.AddChild("Avatar");
    UiFactory::Sized(avatar, -1.0f, AvatarSize);
    profile.avatarImage = &UiFactory::Picture(avatar, "");
    // Gets no listener here. Connect finds it by the path "Content/Profile/ChangeAvatar", so
    // renaming this node or the card above it means changing that path too.
    UiFactory::Button(card.AddChild("ChangeAvatar"), ButtonKind::Secondary, "Change Icon");
    profile.userNameText = &UiFactory::Label(card.AddChild("Username"), "", TextStyle::Heading, look.card.titleColor);
    profile.bioText = &UiFactory::Label(card.AddChild("Bio"), "", TextStyle::Body, look.card.textColor);
    engine::Node& gender = card.AddChild("Gender");
    UiFactory::Row(gender, look.spacing.small);
    profile.genderIcon = &UiFactory::Icon(gender, "Icon", "", look.card.iconSize);
    profile.genderText = &UiFactory::Label(gender.AddChild("Label"), "", TextStyle::Body, look.card.textColor);

    // Generated usernames and bios, in the drawer.
    auto& usernames = page.node.AddComponent<UsernameGenerator>();
    usernames.playerData = &playerData;
    usernames.usernameContainer = &GameDataAssets::Usernames();
    usernames.prefixContainer = &GameDataAssets::Prefixes();
    // The player data and both containers are set before the genres are handed over; keep this
    // call last.
    usernames.AssignUsernameList(EveryGenre());
    auto& bios = page.node.AddComponent<BioGenerator>();
    bios.playerData = &playerData;
    bios.bioContainer = &GameDataAssets::Bios();
    bios.AssignBioList(EveryGenre());
    // Sits on the page's node, where Connect fetches it to set its drawerManager, the one link
    // that Build leaves open.
    auto& edit = page.node.AddComponent<ProfileEditPanel>();
    edit.playerData = &playerData;
    edit.userNameGenerator = &usernames;
    edit.bioGenerator = &bios;
    // Captures nothing and is copied into both click listeners, which outlive this local.
    const auto openDrawer = [] {
        platform::Views::Current().Show(UserNameAndBioDrawerManager::Category, UserNameAndBioDrawerManager::DrawerView);
    };
    engine::Node& suggestions = page.content.AddChild("Suggestions");
    UiFactory::Row(suggestions, look.spacing.medium);
    engine::Button& suggestName = UiFactory::Button(suggestions.AddChild("UsernameButton"), ButtonKind::Secondary,
                                                    "New Username");
    engine::Button& suggestBio = UiFactory::Button(suggestions.AddChild("BioButton"), ButtonKind::Secondary, "New Bio");
    UiFactory::Flexible(suggestName.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(suggestBio.GetNode(), 1.0f, -1.0f);
    // The new name is requested before the drawer is shown, so that the drawer does not open ahead
    // of the refresh. The bio button below keeps the same order.
    suggestName.onClick.AddListener(engine::Guard(edit, [&edit, openDrawer] {
        edit.RefreshUserName();
        openDrawer();
    }));
    suggestBio.onClick.AddListener(engine::Guard(edit, [&edit, openDrawer] {
        edit.RefreshBio();
        openDrawer();
    }));

    engine::Node& fields = UiFactory::Card(page.content, "Fields");
    // The length limits of the three fields come from the manager's own constants, so the form and
    // the manager cannot drift apart. Each change of text is passed on at once; nothing is stored
    // here.
    AccountFormKit::Field(fields, "playerName", "Name", false, VLPlayerProfileManager::NameCharacters)
        .onValueChanged.AddListener(
            engine::Guard(profile, [&profile](const std::string& text) { profile.NameChanged(text); }));
    AccountFormKit::Field(fields, "username", "Username", false, VLPlayerProfileManager::UsernameCharacters)
        .onValueChanged.AddListener(
            engine::Guard(profile, [&profile](const std::string& text) { profile.UsernameChanged(text); }));
    AccountFormKit::Field(fields, "bio", "Bio", false, VLPlayerProfileManager::BioCharacters)
        .onValueChanged.AddListener(
            engine::Guard(profile, [&profile](const std::string& text) { profile.BioChanged(text); }));

    engine::Node& buttons = page.content.AddChild("Buttons");
    UiFactory::Row(buttons, look.spacing.medium);
    engine::Button& save = UiFactory::Button(buttons.AddChild("Save"), ButtonKind::Primary, "Save");
    engine::Button& discard = UiFactory::Button(buttons.AddChild("Discard"), ButtonKind::Secondary, "Discard");
    UiFactory::Flexible(save.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(discard.GetNode(), 1.0f, -1.0f);
    save.onClick.AddListener(engine::Guard(profile, [&profile] { profile.SaveChanges(); }));
    discard.onClick.AddListener(engine::Guard(profile, [&profile] { profile.DiscardChanges(); }));
    return page.node;
}

// Joins the page to nodes that other builders make, which is why it is separate from Build. Each
// call builds a drawer and adds a click listener, so it should run once per scene.
void EditProfilePanelBuilder::Connect(engine::Scene& scene) {
    const std::string screen = MainMenuSceneBuilder::ScreenName;
    engine::Node* editPanel = scene.Find(screen + "/EditProfilePanel");
    engine::Node* avatarPanel = scene.Find(screen + "/ChangeAvatarPanel");
    engine::Node* popups = scene.Find(MainMenuSceneBuilder::PopupsName);
    engine::Node* shade = scene.Find(screen + "/" + UserNameAndBioDrawerManager::OverlayView);
    // All four nodes are needed before anything is wired; if one is missing, the page stays as
    // Build left it.
    if (!editPanel || !avatarPanel || !popups || !shade) return;
    if (auto* edit = editPanel->GetComponent<ProfileEditPanel>()) {
        // The shade node has to carry a Button, which is handed to the drawer's builder together
        // with the popups layer.
        edit->drawerManager = &UsernameAndBioDrawerPanelBuilder::Build(*popups, *shade->GetComponent<engine::Button>());
    }
    auto* menu = avatarPanel->GetComponent<VLAvatarMenuManager>();
    engine::Node* button = editPanel->Find("Content/Profile/ChangeAvatar");
    // By now the drawer is already connected, so a missing picker or button only leaves the icon
    // button without an action.
    if (!menu || !button) return;
    button->GetComponent<engine::Button>()->onClick.AddListener(engine::Guard(*menu, [menu] {
        // The menu takes the panel type as an int, hence the cast; the value names this page as
        // the one it is opened from.
        menu->OpenAvatarSelectionMenu(static_cast<int>(PanelType::EditProfilePanel));
    }));
}

// The manager is looked up at each press, so this button can be added before Build has run.
// Without a manager a press does nothing.
void EditProfilePanelBuilder::AddEditButton(engine::Node& content, VLNavigationSystem& navigation) {
    UiFactory::Button(content.AddChild("EditProfile"), ButtonKind::Primary, "Edit Profile")
        .onClick.AddListener(engine::Guard(navigation, [&navigation] {
            if (auto* profile = navigation.GetNode().GetComponent<VLPlayerProfileManager>()) profile->ShowProfile();
        }));
}

}  // namespace vellora
