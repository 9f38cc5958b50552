#pragma once
#include <memory>
#include <string>

#include "platform/mobile/ConsentDialog.h"

namespace platform {

// How the view that shows a consent dialog answers it: the first Complete or Dismiss ends the showing and
// every later one counts for nothing, a Dismiss of a dialog shown as not dismissible is refused (logged), and
// ToggleChanged counts only while the showing lasts. Each reaches the dialog's events at the next dispatcher
// drain, never inside the call; a dialog gone by then hears nothing. Copies answer the same showing.
class ConsentDialogReply {
public:
    ConsentDialogReply(const std::shared_ptr<ConsentDialog>& dialog, bool dismissible);

    void Complete(const std::string& buttonId, const ConsentToggleStates& states) const;
    void Dismiss(const ConsentToggleStates& states) const;
    void ToggleChanged(const std::string& toggleId, bool isOn) const;

    bool Dismissible() const { return state_->dismissible; }
    bool Answered() const { return state_->answered; }

private:
    struct State {
        std::weak_ptr<ConsentDialog> dialog;
        bool dismissible = false;
        bool answered = false;
    };
    // Ends the showing; false when it had ended already.
    bool End() const;

    std::shared_ptr<State> state_;
};

}  // namespace platform
