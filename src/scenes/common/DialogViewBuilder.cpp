/*
 * Builds the template of the one-button dialog and the holder for the dialogs made from it, and
 * hands both to the manager. The panel component on the template gives access to its text and
 * button.
 */
#include "scenes/common/DialogViewBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/popups/DialogManagerPanel.h"
#include "shell/popups/DisplayDialogManager.h"

namespace vellora {

void DialogViewBuilder::Build(engine::Node& layer, DisplayDialogManager& manager) {
    const Theme& look = Theme::Current();
    const Theme::Dialog& style = look.dialog;
    engine::Node& templates = UiFactory::Fill(layer, "DialogTemplates");
    // Keeps the template itself from ever showing, whatever its own active state.
    templates.SetActive(false);
    engine::Node& dialog = UiFactory::Overlay(templates, "Dialog");
    auto& panel = dialog.AddComponent<DialogManagerPanel>();

    // The dialog tells of something won (a verified comment, an offer): a star in its band.
    engine::Node& card = UiFactory::DialogCard(dialog, "IconStar", look.spacing.medium);

    panel.DialogText = &UiFactory::Label(card.AddChild("Text"), "", TextStyle::Body, style.textColor);
    panel.DialogButton = &UiFactory::Button(card.AddChild("Button"), ButtonKind::Primary, "OK");

    manager.DialogTemplate = &dialog;
    // A sibling of the inactive parent, not its child, so what is put here can be seen.
    manager.DialogHolder = &UiFactory::Fill(layer, "DialogHolder");
}

}  // namespace vellora
