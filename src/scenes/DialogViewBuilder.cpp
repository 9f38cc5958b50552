/*
 * Builds the message dialog's template and the empty holder beside it, then hands both to the
 * dialog manager.
 */
#include "scenes/DialogViewBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/UiFactory.h"
#include "shell/DialogManagerPanel.h"
#include "shell/DisplayDialogManager.h"

namespace vellora {

void DialogViewBuilder::Build(engine::Node& layer, DisplayDialogManager& manager) {
    engine::Node& templates = UiFactory::Fill(layer, "DialogTemplates");
    // Only the parent is switched off. The dialog's own active flag stays untouched, so the
    // template is hidden while a copy placed under an active parent can show.
    templates.SetActive(false);
    engine::Node& dialog = UiFactory::Child(templates, "Dialog", UiFactory::Middle, {}, {420.0f, 280.0f});
    UiFactory::Box(dialog, UiFactory::White);
    auto& panel = dialog.AddComponent<DialogManagerPanel>();
    panel.DialogText =
        &UiFactory::Label(UiFactory::Child(dialog, "Text", UiFactory::Top, {0.0f, -24.0f}, {372.0f, 160.0f}), "", 24,
                          UiFactory::Ink);
    engine::Node& button = UiFactory::Child(dialog, "Button", UiFactory::Bottom, {0.0f, 24.0f}, {200.0f, 56.0f});
    panel.DialogButton = &UiFactory::Button(button, "OK", UiFactory::Accent);

    manager.DialogTemplate = &dialog;
    // The holder is a sibling of the templates node, outside the inactive branch.
    manager.DialogHolder = &UiFactory::Fill(layer, "DialogHolder");
}

}  // namespace vellora
