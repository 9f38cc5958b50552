/*
 * Puts a tutorial task on the overlay and takes it off again, passing the character and finger
 * parts to their controllers and skipping references that are empty.
 */
#include "shell/tutorial/TutorialUi.h"

namespace vellora {

namespace {
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}
}  // namespace

void TutorialUi::Awake() { Hide(); }

void TutorialUi::ShowTask(const TutorialTask& task, engine::Node* anchor) {
    SetActive(content, true);
    SetActive(BGOverlay, task.showBGOverlay);
    if (charactersController) charactersController->ShowCharacter(task.character, task.text);
    if (indicatorsController) {
        indicatorsController->ShowIndicator(task.indicator, task.indicatorDirection,
                                            anchor ? task.indicatorOffset : task.indicatorPosition, anchor);
    }
    SetActive(skipButton, !task.hideSkipButton);
    // Enabled last, when the parts have been set for the new task, so the overlay does not appear
    // with the former one's content.
    if (tutorialCanvas) tutorialCanvas->SetEnabled(true);
}

void TutorialUi::HideContent() { SetActive(content, false); }

// Leaves the canvas and the content node as they are; Hide and HideContent deal with those.
void TutorialUi::ResetUI() {
    SetActive(skipButton, false);
    if (indicatorsController) indicatorsController->ResetTransform();
    if (charactersController) charactersController->ResetCharacter();
}

void TutorialUi::Hide() {
    if (tutorialCanvas) tutorialCanvas->SetEnabled(false);
}

}  // namespace vellora
