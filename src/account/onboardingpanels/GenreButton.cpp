/*
 * Turns taps into calls on the genre list and keeps the button's look in step with its state.
 * Awake finds the button that Start then listens to.
 */
#include "account/onboardingpanels/GenreButton.h"

#include "engine/Guard.h"
#include "engine/Node.h"

namespace vellora {

void GenreButton::Awake() { m_Button = GetNode().GetComponent<engine::Button>(); }

void GenreButton::Start() {
    if (m_Button) m_Button->onClick.AddListener(engine::Guard(*this, [this] { OnButtonClick(); }));
}

void GenreButton::OnButtonClick() {
    // genreSelected decides between adding and removing, so each add is followed by a remove.
    if (genreSelected) {
        if (genreManager) genreManager->RemoveGenre(genreId);
        ToggleSelect(false);
    } else {
        if (genreManager) genreManager->AddGenre(genreId);
        ToggleSelect(true);
    }
}

void GenreButton::ToggleSelect(bool selected) {
    genreSelected = selected;
    engine::Node& node = GetNode();
    // Both faces are needed for the swap; with fewer children neither is touched.
    if (node.ChildCount() >= 2) {
        node.Child(1)->SetActive(selected);
        node.Child(0)->SetActive(!selected);
    }
    if (gradient) gradient->SetEnabled(selected);
}

}  // namespace vellora
