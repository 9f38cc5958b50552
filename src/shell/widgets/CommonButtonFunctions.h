#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "shell/widgets/ButtonStatus.h"

namespace vellora {

class CustomButtonController;

// Turns a set of option buttons into a one-choice group and reads the labels of the selected ones. Empty or
// destroyed entries are skipped.
class CommonButtonFunctions {
public:
    using Buttons = std::vector<engine::Ref<CustomButtonController>>;

    // Registered on StatusChangedWithName of every button of a group: when the button labelled `name` turns
    // selected, every button with another label is reset (not selected, shown). Buttons that share the label
    // stay as they are; a report of NotSelected changes nothing.
    static void CommonSelectionMethod(const std::string& name, ButtonStatus status, const Buttons& buttons);
    // The label of the first selected button, in order; none when nothing is selected.
    static std::optional<std::string> GetSelectedOption(const Buttons& buttons);
    // The labels of every selected button, in order.
    static std::vector<std::string> GetSelectedOptionsList(const Buttons& buttons);
};

}  // namespace vellora
