/*
 * Collects genre ids from the genre buttons and, on Go, either warns that too few are chosen or
 * fills both generators and changes the view.
 */
#include "account/onboardingpanels/SelectGenre.h"

#include <algorithm>
#include <string>

#include "account/gate/WelcomeViews.h"
#include "account/signin/FormFeedback.h"
#include "engine/Guard.h"
#include "platform/views/Views.h"

namespace vellora {

void SelectGenre::Start() {
    // A popup manager that was already set is kept; the scene's own is only the fallback.
    if (!popupManager) popupManager = FormFeedback::SceneToast();
    if (!Go) return;
    Go->SetInteractable(true);
    Go->onClick.AddListener(engine::Guard(*this, [this] { Continue(); }));
}

// No check for duplicates: an id added twice counts twice towards LeastGenres and needs two
// removals.
void SelectGenre::AddGenre(int genreToBeAdded) { selectedGenres.push_back(genreToBeAdded); }

void SelectGenre::RemoveGenre(int genreToBeRemoved) {
    auto found = std::find(selectedGenres.begin(), selectedGenres.end(), genreToBeRemoved);
    if (found != selectedGenres.end()) selectedGenres.erase(found);
}

void SelectGenre::Continue() {
    const std::size_t count = selectedGenres.size();
    if (count < LeastGenres) {
        if (popupManager) {
            // The count is below LeastGenres here, so this cannot wrap. One genre chosen gives
            // "Select 2 More Genres!", two give "Select 1 More Genre!".
            const std::size_t missing = LeastGenres - count;
            popupManager->ShowPopup(MessagePopupType::Warning,
                                    "Select " + std::to_string(missing) + " More " +
                                        (count == 2 ? "Genre" : "Genres") + "!",
                                    "You need to select atleast 3 genres to continue", 3);
        }
        return;
    }
    // Both generators are filled before the username view is shown, so its buttons already carry
    // names from these genres.
    if (usernameGenerator) usernameGenerator->AssignUsernameList(selectedGenres);
    if (bioGenerator) bioGenerator->AssignBioList(selectedGenres);
    auto& views = platform::Views::Current();
    views.Hide(WelcomeViews::Category, WelcomeViews::GenreSelectionPanel);
    views.Show(WelcomeViews::Category, WelcomeViews::UsernameSelectionPanel);
}

}  // namespace vellora
