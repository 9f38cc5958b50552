#pragma once
#include <functional>
#include <string>
#include <vector>

#include "account/onboarding/Bio_Container.h"
#include "account/onboarding/ChoiceButtons.h"
#include "account/onboarding/UsernameGenerator.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// The bio panel of onboarding ("BioSelectonPanel"): four bios of the chosen genres and a button that draws four
// new ones. The first two buttons prefer the recommended bios (those whose hashtags hold a hashtag of the chosen
// username) once there are three or more of them. The recommendation is made again, and the buttons refilled,
// each time a username is chosen. Choosing a bio ends onboarding (completeOnboarding). Every draw comes from
// engine::Random; an empty bio list is passed over.
class BioGenerator : public engine::Component {
public:
    VLPlayerData* playerData = nullptr;
    // A single blank until a bio is chosen.
    std::string selectedBio = " ";
    // The last bio index drawn.
    int randomIndex = 0;
    ChoiceButtons::Buttons bioButton;
    engine::Ref<engine::Button> randomBut;
    const Bio_Container* bioContainer = nullptr;
    engine::Ref<UsernameGenerator> usernameGenerator;
    // The bio lists of the chosen genres that have one, and their hashtag texts.
    std::vector<std::vector<std::string>> bioHolder;
    std::vector<std::vector<std::string>> hashtagHolder;
    // Once per hashtag of the chosen username that a bio's hashtags hold.
    std::vector<std::string> recommendedBios;
    // Ends onboarding once the bio is chosen; the welcome screen sets it (the start-up's onboarding completion).
    std::function<void(VLPlayerData&)> completeOnboarding;

    // Takes the bio lists of `selectedGenres` in place of those held: a genre without bios (Location,
    // Professions, Art, or an id outside 0 to 17) adds none, and when none of them has bios every list is taken.
    // Then recommends and fills the buttons.
    void AssignBioList(const std::vector<int>& selectedGenres);
    // Fills the four buttons with new bios.
    void AssignBios();
    // The choice of button 0 to 3: keeps it as the player's bio (and the social "bio"), makes the four buttons
    // non-interactive and ends onboarding.
    void OnButtonClick(int buttonNumber);
    std::string GenerateBio(int index);

protected:
    void Start() override;

private:
    void Recommend();

    engine::Subscription usernameChosen_;
};

}  // namespace vellora
