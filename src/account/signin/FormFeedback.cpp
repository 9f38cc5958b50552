/*
 * Gives the account forms their shared feedback: blocking and freeing buttons, firing the
 * animator's triggers and showing toasts. Fail runs these together after a delay, while Show and
 * Succeeded act at once. Empty references are tolerated throughout.
 */
#include "account/signin/FormFeedback.h"

#include "account/gate/AuthenticationHelper.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace vellora {

void FormFeedback::Disable(const engine::Ref<engine::Button>& button) {
    if (button) button->SetInteractable(false);
}

void FormFeedback::Enable(const engine::Ref<engine::Button>& button) {
    if (button) button->SetInteractable(true);
}

engine::Ref<MessagePopupManager> FormFeedback::SceneToast() {
    return engine::Engine::Current().FindObjectOfType<MessagePopupManager>(true);
}

void FormFeedback::SetInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable) {
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(interactable);
    }
}

void FormFeedback::Fail(const engine::Object& owner, const std::string& form, const std::string& step,
                        const FormToast& toast, engine::Ref<engine::Button> button) const {
    engine::Log::Warning("[" + form + "] " + step + " failed: " + toast.head);
    // The feedback, toast and button are captured by value, because the form's call has returned
    // by the time the delay ends. The popup manager and animator used are therefore those set when
    // Fail was called; setting them later does not change a pending failure.
    AuthenticationHelper::WaitAndExecute(
        FailureDelaySeconds, engine::Guard(owner, [feedback = *this, toast, button] {
            if (feedback.animator) feedback.animator->SetTrigger(IsFailed);
            feedback.Show(toast);
            Enable(button);
        }));
}

void FormFeedback::Show(const FormToast& toast) const {
    if (popupManager) {
        popupManager->ShowPopup(toast.kind, toast.head, toast.body, toast.seconds);
    } else {
        engine::Log::Warning("A form has no toast to show \"" + toast.head + "\" in");
    }
}

void FormFeedback::Succeeded() const {
    if (animator) animator->SetTrigger(IsSuccessful);
}

}  // namespace vellora
