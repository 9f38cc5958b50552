/*
 * Edits and reads a consent dialog's content, then hands the dialog to the current ConsentDialogs,
 * whose answers come back as the dialog's events.
 */
#include "platform/mobile/ConsentDialog.h"

#include "platform/mobile/ConsentDialogs.h"

namespace platform {

ConsentToggleStates ConsentDialogContent::InitialStates() const {
    ConsentToggleStates states;
    for (const auto& toggle : toggles) states[toggle.id] = toggle.isOn;
    return states;
}

bool ConsentDialog::SetToggleIsOn(const std::string& id, bool isOn) {
    for (auto& toggle : content_.toggles) {
        if (toggle.id == id) {
            toggle.isOn = isOn;
            return true;
        }
    }
    return false;
}

// shared_from_this throws std::bad_weak_ptr when no shared_ptr holds the dialog.
void ConsentDialog::Show(bool dismissible) { ConsentDialogs::Current().Show(shared_from_this(), dismissible); }

}  // namespace platform
