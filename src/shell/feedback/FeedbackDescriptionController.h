#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"

namespace vellora {

// The feedback form's free text.
class FeedbackDescriptionController : public engine::Component {
public:
    engine::Ref<engine::InputField> descriptionInputField;

    // The field's text; empty without a field.
    std::string GetText() const;
};

}  // namespace vellora
