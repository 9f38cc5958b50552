/*
 * Shows a text option as chosen or not with a tick and a label colour, taking its state from a
 * CustomButtonController at start and on each later change.
 */
#include "shell/MCOButtonToggleStyle.h"

#include <string>

#include "engine/Log.h"
#include "shell/CustomButtonController.h"

namespace vellora {

void MCOButtonToggleStyle::Start() {
    // An option with no button keeps the look it was built with.
    if (!ButtonController) return;
    listening_ = ButtonController->StatusChanged.Subscribe([this](ButtonStatus status) { Apply(status); });
    // The button may have taken its starting state before this look listened.
    Apply(ButtonController->Status());
}

void MCOButtonToggleStyle::OnInstantiated(const engine::CloneMap& map) {
    // After cloning, the references are moved to the copy's own nodes, so that tapping one option
    // does not change another's tick.
    ButtonController = map.Remap(ButtonController);
    TickGO = map.Remap(TickGO);
    ButtonText = map.Remap(ButtonText);
}

void MCOButtonToggleStyle::Apply(ButtonStatus status) {
    bool selected;
    switch (status) {
        case ButtonStatus::Selected:
            selected = true;
            break;
        case ButtonStatus::NotSelected:
            selected = false;
            break;
        default:
            engine::Log::Error("MCOButtonToggleStyle: status out of range: " +
                               std::to_string(static_cast<int>(status)));
            return;
    }
    // The tick and the label are each optional; a missing one does not stop the other.
    if (TickGO) TickGO->SetActive(selected);
    if (ButtonText) ButtonText->SetColor(selected ? ActiveTextColor : DisabledTextColor);
}

}  // namespace vellora
