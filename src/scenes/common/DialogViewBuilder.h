#pragma once

namespace engine {
class Node;
}

namespace vellora {

class DisplayDialogManager;

// The one-button dialog: its template, a shaded screen with a banded card, its text and an "OK" button, kept
// under the inactive "DialogTemplates", and the holder the dialog is made in, both under `layer` and given to
// `manager`.
class DialogViewBuilder {
public:
    static void Build(engine::Node& layer, DisplayDialogManager& manager);
};

}  // namespace vellora
