#pragma once
#include <functional>
#include <optional>
#include <string>

#include "account/profile/VLAvatarIconData.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

// The profile edit panel of the main menu ("EditProfilePanel": player name, username, bio, icon, and on the very
// first login the gender), and the first-login flag the loading screen waits on. Edits wait until saved; the
// save also tells the social profile (the username as display name, and the bio).
class VLPlayerProfileManager : public engine::Component {
public:
    // The stored "firstTimeLogin" (1 on a fresh install): true until the first main-menu start, or the first
    // profile save with a gender. Main thread only.
    static bool firstTimeLogin();
    static void firstTimeLogin(bool value);
    static constexpr const char* FirstTimeLoginKey = "firstTimeLogin";
    static constexpr const char* BottomPanel = "BottomPanel";
    // The longest player name, username and bio the panel's fields take, in characters.
    static constexpr std::size_t NameCharacters = 30;
    static constexpr std::size_t UsernameCharacters = 30;
    static constexpr std::size_t BioCharacters = 150;

    // When set, the flag is set back to true when the component wakes.
    bool resetFirstTimeLogin = false;
    engine::Ref<VLNavigationSystem> NavigationSystem;
    VLPlayerData* playerDetails = nullptr;
    const VLAvatarIconData* avatarIcons = nullptr;
    // What the first profile save with a gender does for the wardrobe: the starter clothing of that gender.
    std::function<void(VLPlayerData::Gender)> addAvailableAtStart;
    // Sorts the wardrobe for the player's gender: at the first main-menu start and at the first gender choice.
    std::function<void()> initWardrobe;

    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Text> bioText;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> genderText;
    engine::Ref<engine::Image> genderIcon;
    std::string maleIcon;
    std::string femaleIcon;

    // The pending edits; none until the panel opens.
    std::optional<std::string> newPlayerName;
    std::optional<std::string> newUsername;
    std::optional<std::string> newBio;
    int tempGender = 0;
    bool GenderSelected = false;

    void ShowProfile();
    // The gender dropdown: 0 is "no choice", 1 male, 2 female.
    void GenderChanged(int value);
    // An empty name or username is ignored; the username is kept in lower case. An empty bio is taken.
    void NameChanged(const std::string& text);
    void UsernameChanged(const std::string& text);
    void BioChanged(const std::string& text);
    void SaveChanges();
    void DiscardChanges();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowIcon(std::int32_t number);
    void OpenPanel();

    engine::Subscription avatarChanged_;
};

}  // namespace vellora
