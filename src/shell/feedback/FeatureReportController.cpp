/*
 * Gathers two button rows and a text into one feature record. Start subscribes to the importance
 * row alone, so a status change there runs the one-choice rule. The kinds row is only read on
 * submit and can yield several entries.
 */
#include "shell/feedback/FeatureReportController.h"

#include "shell/feedback/FeedbackForm.h"
#include "shell/widgets/CommonButtonFunctions.h"

namespace vellora {

void FeatureReportController::Start() {
    // The row is walked once here, so its buttons must be in the list before Start runs.
    listening_ = FeedbackForm::Listen(EmojiButtonControllers, [this](const std::string& name, ButtonStatus status) {
        EmojiButtonSelected(name, status);
    });
}

void FeatureReportController::EmojiButtonSelected(const std::string& name, ButtonStatus status) {
    CommonButtonFunctions::CommonSelectionMethod(name, status, EmojiButtonControllers);
}

void FeatureReportController::SubmitFeedback() {
    FeatureRequestData data;
    data.WhatKindOfFeature = CommonButtonFunctions::GetSelectedOptionsList(McoButtonControllers);
    data.HowImportantIsIt = CommonButtonFunctions::GetSelectedOption(EmojiButtonControllers).value_or("");
    data.WhatDoYouHaveInMind = FeedbackForm::TextOf(howDidItHappenInputField);
    m_BugDataEvent.Invoke(data);
    FeedbackForm::Send(GetSocialManager::FeedbackType::FEATURE_REQUEST, data.ToJsonText());
}

void FeatureReportController::ClearAll() {
    FeedbackForm::Clear(howDidItHappenInputField);
    FeedbackForm::ResetAll(McoButtonControllers);
    FeedbackForm::ResetAll(EmojiButtonControllers);
}

}  // namespace vellora
