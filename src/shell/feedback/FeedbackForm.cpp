/*
 * Shared helpers for the feedback forms: posting a record and leaving the form, subscribing to and
 * resetting option buttons, and reading or emptying a text field. The button and field helpers
 * skip null references, so a form with unassigned widgets can still be read and cleared.
 */
#include "shell/feedback/FeedbackForm.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "platform/views/Views.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/popups/MessagePopupManager.h"
#include "shell/widgets/CustomButtonController.h"

namespace vellora {

void FeedbackForm::Send(GetSocialManager::FeedbackType type, const std::string& json) {
    // The failure callback captures only the type, by value, so it does not depend on the form
    // that sent the record.
    GetSocialManager::Instance().PostFeedback(type, json, nullptr, [type](const std::string& message) {
        engine::Log::Error("Feedback of type " + std::to_string(static_cast<int>(type)) +
                           " was not posted: " + message);
        // Looked up when the failure is reported; without a popup manager the log entry is the
        // only sign.
        if (auto* toast = engine::Engine::Current().FindObjectOfType<MessagePopupManager>(true)) {
            toast->ShowPopup(MessagePopupType::Warning, FailedHead, FailedBody, FailedToastSeconds);
        }
    });
    // Runs outside the callback, so leaving the form does not depend on the result of the post.
    platform::Views::Current().Show("MainMenu", "BottomPanel");
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) {
        navigation->ShowPanel(VLNavigationSystem::PanelType::ProfilePanel);
    }
}

std::vector<engine::Subscription> FeedbackForm::Listen(
    const Buttons& buttons, std::function<void(const std::string&, ButtonStatus)> listener) {
    std::vector<engine::Subscription> subscriptions;
    for (const auto& button : buttons) {
        // Null buttons get no subscription: five entries with one null give four, so positions
        // need not match.
        if (button) subscriptions.push_back(button->StatusChangedWithName.Subscribe(listener));
    }
    return subscriptions;
}

void FeedbackForm::ResetAll(const Buttons& buttons) {
    for (const auto& button : buttons) {
        if (button) button->ResetButton();
    }
}

std::string FeedbackForm::TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}

void FeedbackForm::Clear(const engine::Ref<engine::InputField>& field) {
    if (field) field->SetText("");
}

}  // namespace vellora
