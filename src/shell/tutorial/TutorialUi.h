#pragma once
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "shell/tutorial/TutorialCharactersUiController.h"
#include "shell/tutorial/TutorialIndicatorsUiController.h"
#include "shell/tutorial/TutorialTask.h"

namespace vellora {

// The tutorial overlay the controller drives: a darkened background, the speaking characters and the fingers
// (in `content`), and the skip button. It is shown by enabling its canvas and starts hidden.
class TutorialUi : public engine::Component {
public:
    engine::Ref<engine::Canvas> tutorialCanvas;
    engine::Ref<engine::Node> BGOverlay;
    engine::Ref<engine::Node> content;
    engine::Ref<TutorialCharactersUiController> charactersController;
    engine::Ref<TutorialIndicatorsUiController> indicatorsController;
    engine::Ref<engine::Node> skipButton;

    // Shows the overlay for `task`: the background when the task asks for it, its character and bubble, its
    // finger (on `anchor` when given, at the task's offset from it; else at its position on the screen), and
    // the skip button unless the task hides it.
    void ShowTask(const TutorialTask& task, engine::Node* anchor);
    void HideContent();
    // Hides the skip button, the fingers and the characters.
    void ResetUI();
    void Hide();

protected:
    void Awake() override;
};

}  // namespace vellora
