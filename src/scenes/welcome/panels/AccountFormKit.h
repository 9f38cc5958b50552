#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace vellora {

// The pieces the account screens are made of, in the current theme: a labelled text field, a text, a button.
class AccountFormKit {
public:
    // A caption "<name>Label" saying `label`, then the field `name` (its text in "Text"): a password field
    // shows dots; `limit` caps its characters (0: none).
    static engine::InputField& Field(engine::Node& parent, const std::string& name, const std::string& label,
                                     bool password = false, std::size_t limit = 0);
    static engine::Text& Text(engine::Node& parent, const std::string& name, const std::string& text);
    static engine::Button& Primary(engine::Node& parent, const std::string& name, const std::string& label);
    static engine::Button& Secondary(engine::Node& parent, const std::string& name, const std::string& label);

    struct Choices {
        std::vector<engine::Ref<engine::Button>> buttons;  // "Choice0" to "Choice3", each with its "Label"
        engine::Ref<engine::Button> shuffle;                // "Shuffle"
    };
    // The four choices of a generated username or bio, and the button that draws new ones.
    static Choices ChoiceList(engine::Node& parent);
};

}  // namespace vellora
