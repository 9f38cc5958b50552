/*
 * Holds a dialog's label and button for DisplayDialogManager, which clones the template and then
 * wires the copy.
 */
#include "shell/popups/DialogManagerPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/DisplayDialogManager.h"

namespace vellora {

void DialogManagerPanel::Init(DisplayDialogManager& manager) {
    _displayDialogManager = engine::Ref<DisplayDialogManager>(manager);
}

void DialogManagerPanel::SetText(const std::string& text) {
    if (engine::Text* label = DialogText.Get()) label->SetText(text);
}

void DialogManagerPanel::OnInstantiated(const engine::CloneMap& map) {
    // Points the copy at its own label and button; otherwise changes would reach the template's.
    DialogText = map.Remap(DialogText);
    DialogButton = map.Remap(DialogButton);
}

}  // namespace vellora
