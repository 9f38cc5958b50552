/*
 * Holds an option's state and routes every change through the Status setter, so that starting,
 * clicking, resetting and disabling all notify the same two events.
 */
#include "shell/widgets/CustomButtonController.h"

namespace vellora {

void CustomButtonController::Start() { Status(SelectedOnStart ? ButtonStatus::Selected : ButtonStatus::NotSelected); }

void CustomButtonController::OnInstantiated(const engine::CloneMap& map) {
    ButtonLabel = map.Remap(ButtonLabel);
    ButtonGO = map.Remap(ButtonGO);
}

void CustomButtonController::Status(ButtonStatus status) {
    // Stored before the events are raised, so a listener that asks CheckStatus gets the new state.
    status_ = status;
    StatusChanged.Invoke(status);
    StatusChangedWithName.Invoke(GetButtonName(), status);
}

void CustomButtonController::ButtonClick() {
    Status(CheckStatus() ? ButtonStatus::NotSelected : ButtonStatus::Selected);
}

void CustomButtonController::SetButton(const std::string& text) {
    // The label changes before the status is written, since StatusChangedWithName carries the
    // label text and would otherwise announce the old one.
    if (ButtonLabel) ButtonLabel->SetText(text);
    Status(ButtonStatus::NotSelected);
    ShowOption(true);
}

void CustomButtonController::DisableButton() {
    Status(ButtonStatus::NotSelected);
    ShowOption(false);
}

void CustomButtonController::ResetButton() {
    Status(ButtonStatus::NotSelected);
    ShowOption(true);
}

std::string CustomButtonController::GetButtonName() const {
    return ButtonLabel ? ButtonLabel->GetText() : std::string();
}

void CustomButtonController::ShowOption(bool shown) {
    if (ButtonGO) ButtonGO->SetActive(shown);
}

}  // namespace vellora
