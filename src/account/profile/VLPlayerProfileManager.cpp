/*
 * Runs the profile screen and its edit panel. OpenPanel fills the labels and copies the stored
 * name, username and bio into drafts. The change handlers touch only these drafts, and SaveChanges
 * writes them to the player data and then to the social profile. A flag in the settings marks the
 * first login, which both Start and SaveChanges look at and clear.
 */
#include "account/profile/VLPlayerProfileManager.h"

#include <algorithm>
#include <cctype>

#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

// Falls back to the "MainMenu" category without a navigation system, so the bar can still be
// switched.
void ShowBottomPanel(const VLNavigationSystem* navigation, bool show) {
    const std::string category = navigation ? navigation->Category : "MainMenu";
    if (show) {
        platform::Views::Current().Show(category, VLPlayerProfileManager::BottomPanel);
    } else {
        platform::Views::Current().Hide(category, VLPlayerProfileManager::BottomPanel, true);
    }
}

}  // namespace

// The default of 1 makes a device with no stored value count as a first login.
bool VLPlayerProfileManager::firstTimeLogin() {
    return platform::Settings::Current().GetInt(FirstTimeLoginKey, 1) == 1;
}

void VLPlayerProfileManager::firstTimeLogin(bool value) {
    platform::Settings::Current().SetInt(FirstTimeLoginKey, value ? 1 : 0);
}

// Sets the flag again before Start reads it, so the first-login path can be run repeatedly.
void VLPlayerProfileManager::Awake() {
    if (resetFirstTimeLogin) firstTimeLogin(true);
}

// Keeps the icon in step with the player data while this component is enabled. If playerDetails is
// null at this point, nothing is subscribed until the next enable.
void VLPlayerProfileManager::OnEnable() {
    if (!playerDetails) return;
    avatarChanged_ = playerDetails->AvatarChanged.Subscribe([this](std::int32_t number) { ShowIcon(number); });
}

// Assigning an empty subscription lets go of the one made in OnEnable.
void VLPlayerProfileManager::OnDisable() { avatarChanged_ = {}; }

void VLPlayerProfileManager::Start() {
    if (NavigationSystem) NavigationSystem->ShowPanel(PanelType::UploadPanel, true);
    ShowBottomPanel(NavigationSystem.Get(), true);
    if (firstTimeLogin()) {
        // Cleared before the wardrobe is set up, so later starts skip this step.
        firstTimeLogin(false);
        if (initWardrobe) initWardrobe();
    }
}

void VLPlayerProfileManager::ShowIcon(std::int32_t number) {
    if (avatarImage && avatarIcons) avatarImage->SetArtFile(avatarIcons->Icon(number));
}

void VLPlayerProfileManager::ShowProfile() {
    if (playerDetails) ShowIcon(playerDetails->AvatarNumber());
    OpenPanel();
}

void VLPlayerProfileManager::OpenPanel() {
    if (!playerDetails) {
        engine::Log::Error("The profile panel has no player data");
        return;
    }
    // The icon is set here only once the remote assets are loaded. The texts below do not wait for
    // them.
    if (Global::isRemoteAssetsLoaded) ShowIcon(playerDetails->AvatarNumber());
    const VLPlayerData::Gender gender = VLPlayerData::gender();
    if (userNameText) userNameText->SetText(playerDetails->username());
    if (bioText) bioText->SetText(playerDetails->bio());
    if (genderText) genderText->SetText(gender == VLPlayerData::Gender::Male ? "Male" : "Female");
    if (genderIcon) genderIcon->SetArtFile(gender == VLPlayerData::Gender::Male ? maleIcon : femaleIcon);
    // Drafts start at the stored values, so saving a field the player never touched writes back
    // what was there. This also throws away drafts from an earlier, discarded edit.
    newPlayerName = VLPlayerData::playerName();
    newUsername = playerDetails->username();
    newBio = playerDetails->bio();
    ShowBottomPanel(NavigationSystem.Get(), false);
    if (NavigationSystem) NavigationSystem->ShowPanel(PanelType::EditProfilePanel);
}

// Entry 0 means no choice, so the genders sit one place higher in the list than in the enum: entry
// 1 becomes gender 0 and entry 2 becomes gender 1.
void VLPlayerProfileManager::GenderChanged(int value) {
    if (value == 0) {
        GenderSelected = false;
        return;
    }
    tempGender = value - 1;
    GenderSelected = true;
}

// Empty input is ignored, so clearing the field keeps the last text that was not empty.
void VLPlayerProfileManager::NameChanged(const std::string& text) {
    if (!text.empty()) newPlayerName = text;
}

void VLPlayerProfileManager::UsernameChanged(const std::string& text) {
    if (text.empty()) return;
    std::string lower = text;
    // Usernames are kept in lower case, so "Nova7" becomes "nova7". The lambda takes an unsigned
    // char because std::tolower is undefined for negative values, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    newUsername = lower;
}

// Unlike the two names, a bio may be emptied.
void VLPlayerProfileManager::BioChanged(const std::string& text) { newBio = text; }

void VLPlayerProfileManager::SaveChanges() {
    if (!playerDetails) return;
    if (firstTimeLogin()) {
        // Leaves before anything is written: with the flag set and no gender chosen, the drafts
        // stay, the flag stays set and the panel stays open.
        if (!GenderSelected) return;
        firstTimeLogin(false);
        ShowBottomPanel(NavigationSystem.Get(), true);
        const auto gender = static_cast<VLPlayerData::Gender>(tempGender);
        VLPlayerData::gender(gender);
        if (initWardrobe) initWardrobe();
        if (addAvailableAtStart) addAvailableAtStart(gender);
    }
    // Each draft is optional, and one that was never set leaves its stored value alone.
    if (newPlayerName) VLPlayerData::playerName(*newPlayerName);
    if (newUsername) playerDetails->username(*newUsername);
    if (newBio) playerDetails->bio(*newBio);
    // The social profile shows the username as its display name, as onboarding writes it; the next start copies
    // the profile into the record, so an edit it did not get would be undone.
    auto& social = GetSocialManager::Instance();
    // Reads the values back from the player data, so both profiles hold the same text even where a
    // draft was not set.
    social.UpdateUsername(playerDetails->username());
    social.UpdateBio(playerDetails->bio());
    if (NavigationSystem) NavigationSystem->BackPanel();
}

// Brings back the bar that OpenPanel hid. The drafts are left as they are, since the next
// OpenPanel overwrites them.
void VLPlayerProfileManager::DiscardChanges() {
    ShowBottomPanel(NavigationSystem.Get(), true);
    if (NavigationSystem) NavigationSystem->ShowPanel(PanelType::ProfilePanel);
}

}  // namespace vellora
