/*
 * Gathers the face, the options and the free text into one record, announces it and posts it as
 * JSON; skipping only goes back a panel. A part that is not set leaves its field empty instead of
 * stopping the post.
 */
#include "shell/feedback/FeedbackPanelController.h"

#include "shell/feedback/FeedbackDescriptionController.h"
#include "shell/feedback/FeedbackEmojiController.h"
#include "shell/feedback/FeedbackForm.h"
#include "shell/feedback/FeedbackMcoController.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

void FeedbackPanelController::SubmitBug() {
    FeedbackPanelData data;
    if (_feedbackEmojiController) data.feedbackEnum = FeedbackEmojiName(_feedbackEmojiController->GetCurrentEmoji());
    if (_feedbackMcoController) data.multipleChoiceStrings = _feedbackMcoController->getSelectedOptionsList();
    if (_feedbackDescriptionController) data.feedbackDescription = _feedbackDescriptionController->GetText();
    // Subscribers get the record first, while the form has not yet given way to the home panel.
    m_FeedbackPanelDataEvent.Invoke(data);
    FeedbackForm::Send(GetSocialManager::FeedbackType::FEEDBACK, data.ToJsonText());
}

void FeedbackPanelController::SkipFeedback() {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->BackPanel();
}

}  // namespace vellora
