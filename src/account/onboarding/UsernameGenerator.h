#pragma once
#include <string>
#include <vector>

#include "account/onboarding/ChoiceButtons.h"
#include "account/onboarding/Prefix_Container.h"
#include "account/onboarding/UsernamesContainer.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace vellora {

// The username panel of onboarding ("UsernameSelectionPanel"): four generated usernames and a button that draws
// four new ones. A username is a punctuation mark, a word of a chosen genre and a prefix word (an adjective, a
// colour or a nationality), in an order shuffled by every draw, then "#" and the last five characters of the
// social user id (all of an id shorter than that). The hashtags of the chosen username's genre word are kept
// for the bio panel's recommendations. Every draw comes from engine::Random. An empty word list is passed
// over; a part with nothing to draw from adds nothing.
class UsernameGenerator : public engine::Component {
public:
    static constexpr std::size_t IdCharacters = 5;

    VLPlayerData* playerData = nullptr;
    // A single blank until a username is chosen.
    std::string selectedUsername = " ";
    // The last word index drawn.
    int randomIndex = 0;
    ChoiceButtons::Buttons usernameBut;
    engine::Ref<engine::Button> randomBut;
    const UsernamesContainer* usernameContainer = nullptr;
    const Prefix_Container* prefixContainer = nullptr;
    // The word lists of the chosen genres, in the order chosen, and their hashtag texts.
    std::vector<std::vector<std::string>> usernameHolder;
    std::vector<std::vector<std::string>> hashtagHolder;
    std::vector<std::string> punctuations{".", "_", "-"};
    // The order of the three parts; every username drawn shuffles it further.
    std::vector<std::string> order{"punctuations", "username", "prefix"};
    // The hashtag text of the genre word of each username drawn since the buttons were last filled: entry i
    // belongs to button i.
    std::vector<std::string> usernameHashtags;
    // The chosen username's hashtags.
    std::vector<std::string> selectedHashtags;

    // Raised when a username has been chosen, after selectedHashtags is set.
    engine::Event<> UsernameChosen;

    // Takes the word lists of `selectedGenres` (genre ids; one outside 0 to 17 is logged and skipped) in place
    // of those held, then fills the buttons.
    void AssignUsernameList(const std::vector<int>& selectedGenres);
    // Fills the four buttons with new usernames.
    void AssignUsernames();
    // The choice of button 0 to 3: keeps it as the player's username (and the social display name) and moves
    // on to the bio panel.
    void OnButtonClick(int buttonNum);
    std::string GenerateUsername();
    // What of the social user id ends a username: its last IdCharacters characters, or all of a shorter one.
    static std::string IdSuffix(const std::string& id);

protected:
    void Start() override;

private:
    std::string Punctuation();
    std::string GenreWord();
    std::string Prefix();
};

}  // namespace vellora
