/*
 * Ties a row of option buttons and two input fields to one bug record. Status changes reach the
 * one-choice rule through the subscriptions made in Start. Submitting reads the widgets at that
 * moment, so the controller keeps no copy of the answers between clicks.
 */
#include "shell/feedback/BugReportController.h"

#include "shell/feedback/FeedbackForm.h"
#include "shell/widgets/CommonButtonFunctions.h"

namespace vellora {

void BugReportController::Start() {
    listening_ = FeedbackForm::Listen(McoButtonControllers, [this](const std::string& name, ButtonStatus status) {
        OnlyOneButtonSelected(name, status);
    });
}

void BugReportController::OnlyOneButtonSelected(const std::string& name, ButtonStatus status) {
    CommonButtonFunctions::CommonSelectionMethod(name, status, McoButtonControllers);
}

void BugReportController::SubmitFeedback() {
    BugData data;
    // With no frequency chosen the record carries an empty string and is still sent.
    data.HowOftenItHappensStrings = CommonButtonFunctions::GetSelectedOption(McoButtonControllers).value_or("");
    data.WhatIsTheBug = GetWhatIsTheBugText();
    data.HowDidItHappen = GetHowDidItHappenText();
    // Listeners get the record before Send posts it and switches the view.
    m_BugDataEvent.Invoke(data);
    FeedbackForm::Send(GetSocialManager::FeedbackType::BUG, data.ToJsonText());
}

void BugReportController::ClearAll() {
    FeedbackForm::Clear(whatIsTheBugInputField);
    FeedbackForm::Clear(howDidItHappenInputField);
    FeedbackForm::ResetAll(McoButtonControllers);
}

std::string BugReportController::GetWhatIsTheBugText() const { return FeedbackForm::TextOf(whatIsTheBugInputField); }

std::string BugReportController::GetHowDidItHappenText() const {
    return FeedbackForm::TextOf(howDidItHappenInputField);
}

}  // namespace vellora
