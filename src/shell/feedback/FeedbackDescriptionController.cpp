/*
 * Reads the description through the same null-tolerant helper as the other feedback forms.
 */
#include "shell/feedback/FeedbackDescriptionController.h"

#include "shell/feedback/FeedbackForm.h"

namespace vellora {

std::string FeedbackDescriptionController::GetText() const { return FeedbackForm::TextOf(descriptionInputField); }

}  // namespace vellora
