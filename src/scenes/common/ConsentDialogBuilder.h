#pragma once

namespace engine {
class Node;
}

namespace vellora {

// Our own view of the mobile-services package's consent dialog, which also shows its native alerts: a card with
// the title, the texts and toggles in a scrolling body (each toggle a row "<toggle id>" with its "Title", its
// "Switch" and its "Description", which follows the switch where the dialog says so), one button per dialog
// button under "Buttons", named by its title and in its colours, and a round "CloseButton" while the dialog
// may be dismissed. Built hidden under `layer`; it becomes the presenter of the device's ConsentDialogs and
// NativeAlert. A button or the close button answers with every toggle's state and hides the card; an alert
// that comes while a dialog is open waits until it is answered.
class ConsentDialogBuilder {
public:
    static void Build(engine::Node& layer);
};

}  // namespace vellora
