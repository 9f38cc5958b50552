#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "scenes/common/UiFactory.h"

namespace engine {
class InputField;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class CustomButtonController;

// The pieces the feedback, bug-report and feature-request forms are made of, in the current theme.
class FeedbackFormKit {
public:
    // A form's page `name` under `title`; its back button goes back to where the form was opened from.
    static UiFactory::PageParts Page(engine::Node& screen, const std::string& name, const std::string& title);
    // A heading `name` saying `text`.
    static engine::Text& Heading(engine::Node& parent, const std::string& name, const std::string& text);
    // A card `name` of option buttons, two a row, named "Option0"… and labelled `labels` (blank for options the
    // form fills later); each toggles with a tap and shows a tick while selected.
    static std::vector<engine::Ref<CustomButtonController>> Options(engine::Node& parent, const std::string& name,
                                                                    const std::vector<std::string>& labels);
    // A captioned free-text field that stops at the forms' length.
    static engine::InputField& TextField(engine::Node& parent, const std::string& name, const std::string& label);
    // The form's "SubmitButton", running `submit`, after a "ClearButton" running `clear` when there is one.
    static void Buttons(engine::Node& parent, std::function<void()> submit, std::function<void()> clear = {});
};

}  // namespace vellora
