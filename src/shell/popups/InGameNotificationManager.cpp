/*
 * Shows warnings made from one popup template. ShowNotification and ShowPopUp both go through
 * Open, which sets the texts and button actions and shows the popup; ShowNotification may also
 * start a timer that hides it. `m_Popup` refers to the latest popup only, so HideNotification acts
 * on that one, while the buttons and the timer keep hold of their own.
 */
#include "shell/popups/InGameNotificationManager.h"

#include <utility>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"

namespace vellora {

void InGameNotificationManager::ShowNotification(const std::string& messsageText, const std::string& buttonText,
                                                 Action callToAction, float autoHideWaitTime,
                                                 bool showCloseButton) {
    platform::Popup* popup = Open(messsageText, buttonText, std::move(callToAction), showCloseButton);
    // The comparison is exact, so a caller wanting no timer has to pass StayUntilPressed itself.
    if (!popup || autoHideWaitTime == StayUntilPressed) return;
    // The timer holds the popup it was started for: a warning shown meanwhile is not its to hide.
    StartRoutine(HideAfter(engine::Ref<platform::Popup>(popup), autoHideWaitTime));
}

void InGameNotificationManager::ShowPopUp(const std::string& messsageText, const std::string& buttonText,
                                          Action callToAction, bool showCloseButton) {
    Open(messsageText, buttonText, std::move(callToAction), showCloseButton);
}

void InGameNotificationManager::HideNotification() {
    if (platform::Popup* popup = m_Popup.Get(); popup && popup->IsVisible()) popup->Hide();
}

platform::Popup* InGameNotificationManager::Open(const std::string& messsageText, const std::string& buttonText,
                                                 Action callToAction, bool showCloseButton) {
    m_Popup = platform::Views::Current().GetPopup(TemplateName);
    platform::Popup* popup = m_Popup.Get();
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return nullptr;
    }
    popup->SetLabels({messsageText, buttonText});
    if (!showCloseButton) {
        // A negative index means no close button; it is tested before the cast, which would turn
        // -1 into a huge position.
        engine::Button* close = closeButtonIndex >= 0 ? popup->Button(static_cast<std::size_t>(closeButtonIndex))
                                                      : nullptr;
        if (close) {
            close->GetNode().SetActive(false);
        } else {
            // The failure is only logged: the popup is still shown.
            engine::Log::Error(std::string(TemplateName) + " has no close button at index " +
                               std::to_string(closeButtonIndex));
        }
    }
    // Each button hides its own popup, whichever warning was shown after it.
    popup->SetButtonActions({
        engine::Guard(*popup, [popup, action = std::move(callToAction)] {
            // Hiding comes first, so an action that opens another notification does so after this
            // one was dismissed.
            popup->Hide();
            if (action) action();
        }),
        engine::Guard(*popup, [popup] { popup->Hide(); }),
    });
    popup->Show();
    return popup;
}

engine::Routine InGameNotificationManager::HideAfter(engine::Ref<platform::Popup> popup, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // By now the popup may be destroyed or already hidden by a button; both cases are skipped.
    if (popup && popup->IsVisible()) popup->Hide();
}

}  // namespace vellora
