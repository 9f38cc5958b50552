/*
 * Strips the click listeners from a dialog's two buttons, passing over a button whose reference is
 * null.
 */
#include "shell/popups/MessageDialog.h"

#include "engine/ui/Button.h"

namespace vellora {

void MessageDialog::Reset() {
    if (engine::Button* button = button1.Get()) button->onClick.RemoveAllListeners();
    if (engine::Button* button = backgroundButton.Get()) button->onClick.RemoveAllListeners();
}

}  // namespace vellora
