#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace vellora {

class DialogManagerPanel;

// The one-button dialog: made once from `DialogTemplate` under `DialogHolder`, then rewired and retexted for
// each request. Whether it is shown is the dialog's own business; DisableIfNotNull deactivates it.
class DisplayDialogManager : public engine::Component {
public:
    using DialogCloseDelegate = std::function<void()>;

    // The template: a node with a DialogManagerPanel whose text and button lie inside it.
    engine::Ref<engine::Node> DialogTemplate;
    engine::Ref<engine::Node> DialogHolder;
    engine::Ref<engine::Node> _dialogGO;

    // A routine for the caller to start. When the dialog exists, its button's listeners are removed and, after
    // 0.25 seconds, the button runs `dialogCloseDelegate` (when given); otherwise the dialog is made and wired
    // at once. One frame later the text is set. A later request replaces this one: a request that has been
    // overtaken while it waits stops there, so the button never runs two requests' delegates.
    engine::Routine Create(std::string text, DialogCloseDelegate dialogCloseDelegate);
    // Deactivates the dialog object if it exists.
    void DisableIfNotNull();
    // The scene may bind the dialog to it; it does nothing.
    void DialogClicked() {}

private:
    DialogManagerPanel* Panel() const;

    std::uint64_t requests_ = 0;
};

}  // namespace vellora
