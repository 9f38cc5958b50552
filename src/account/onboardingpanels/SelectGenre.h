#pragma once
#include <vector>

#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/UsernameGenerator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

// The genre view of onboarding ("GenreSelectionPanel"): the player picks three or more genres, which "Go" hands
// to the username and bio generators before the username view opens. They are not stored.
class SelectGenre : public engine::Component {
public:
    static constexpr std::size_t LeastGenres = 3;

    // The chosen GenId values, in the order chosen.
    std::vector<int> selectedGenres;
    engine::Ref<engine::Button> Go;
    engine::Ref<UsernameGenerator> usernameGenerator;
    engine::Ref<BioGenerator> bioGenerator;
    engine::Ref<MessagePopupManager> popupManager;

    void AddGenre(int genreToBeAdded);
    // Its first occurrence.
    void RemoveGenre(int genreToBeRemoved);
    void Continue();

protected:
    void Start() override;
};

}  // namespace vellora
