/*
 * Stores the chosen card even without an animation controller, so the next enabling uses it again.
 */
#include "prototypes/SelectionPanelController.h"

namespace vellora {

void SelectionPanelController::SetPanel(int id) {
    _currentPanel = id;
    if (selectionPanelAnimationController) {
        selectionPanelAnimationController->PanelSelected(VLNavigationSystem::PanelType::ChoicePanel, id);
    }
}

}  // namespace vellora
