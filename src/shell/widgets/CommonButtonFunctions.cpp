/*
 * Works on a list of option buttons without keeping state of its own: one method enforces a single
 * choice, the others collect the labels of selected buttons.
 */
#include "shell/widgets/CommonButtonFunctions.h"

#include "shell/widgets/CustomButtonController.h"

namespace vellora {

void CommonButtonFunctions::CommonSelectionMethod(const std::string& name, ButtonStatus status,
                                                  const Buttons& buttons) {
    // ResetButton makes a button report NotSelected, which calls this method again when it is
    // registered there; the return ends that chain.
    if (status != ButtonStatus::Selected) return;
    for (const auto& button : buttons) {
        if (button && button->GetButtonName() != name) button->ResetButton();
    }
}

std::optional<std::string> CommonButtonFunctions::GetSelectedOption(const Buttons& buttons) {
    for (const auto& button : buttons) {
        if (button && button->CheckStatus()) return button->GetButtonName();
    }
    return std::nullopt;
}

std::vector<std::string> CommonButtonFunctions::GetSelectedOptionsList(const Buttons& buttons) {
    std::vector<std::string> labels;
    for (const auto& button : buttons) {
        if (button && button->CheckStatus()) labels.push_back(button->GetButtonName());
    }
    return labels;
}

}  // namespace vellora
