/*
 * Turns a view's answers into dialog events. Copies of a reply share one State, so its answered
 * flag closes the showing for all of them, and each event is posted with a weak_ptr that is locked
 * only when the event runs.
 */
#include "platform/mobile/ConsentDialogReply.h"

#include "engine/Dispatcher.h"
#include "engine/Log.h"

namespace platform {

ConsentDialogReply::ConsentDialogReply(const std::shared_ptr<ConsentDialog>& dialog, bool dismissible)
    : state_(std::make_shared<State>(State{dialog, dismissible, false})) {}

bool ConsentDialogReply::End() const {
    if (state_->answered) return false;
    state_->answered = true;
    return true;
}

void ConsentDialogReply::Complete(const std::string& buttonId, const ConsentToggleStates& states) const {
    if (!End()) return;
    // The id and the states are copied into the closure, since the caller's references may be gone
    // when it runs.
    engine::Dispatcher::Post([dialog = state_->dialog, buttonId, states] {
        if (auto shown = dialog.lock()) shown->Completed.Invoke(buttonId, states);
    });
}

void ConsentDialogReply::Dismiss(const ConsentToggleStates& states) const {
    // Tested before End, so a refused dismissal leaves the showing open and a later Complete still
    // counts.
    if (!state_->dismissible) {
        engine::Log::Warning("The consent dialog is not dismissible; it stays open until a button is pressed");
        return;
    }
    if (!End()) return;
    engine::Dispatcher::Post([dialog = state_->dialog, states] {
        if (auto shown = dialog.lock()) shown->Dismissed.Invoke(states);
    });
}

void ConsentDialogReply::ToggleChanged(const std::string& toggleId, bool isOn) const {
    if (state_->answered) return;
    engine::Dispatcher::Post([dialog = state_->dialog, toggleId, isOn] {
        if (auto shown = dialog.lock()) shown->ToggleStateUpdated.Invoke(toggleId, isOn);
    });
}

}  // namespace platform
