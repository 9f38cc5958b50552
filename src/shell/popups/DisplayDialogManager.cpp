/*
 * Runs a single reusable dialog for successive requests. Create clears or builds the dialog, wires
 * its button, and sets the text a frame later; Panel finds the dialog through `_dialogGO`. The
 * counter `requests_` is shared by the running routines and tells each, after a wait, whether a
 * newer one has taken over.
 */
#include "shell/popups/DisplayDialogManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "shell/popups/DialogManagerPanel.h"

namespace vellora {

engine::Routine DisplayDialogManager::Create(std::string text, DialogCloseDelegate dialogCloseDelegate) {
    engine::Ref<DisplayDialogManager> self(this);
    const std::uint64_t request = ++requests_;
    // Still wanted after a wait: the manager lives and no later request has started.
    auto current = [&self, request] { return self && self->requests_ == request; };

    if (DialogManagerPanel* panel = Panel()) {
        // Cleared before the wait, so the old delegate cannot run during the 0.25 seconds.
        if (engine::Button* button = panel->GetButton()) button->onClick.RemoveAllListeners();
        co_await engine::WaitForSeconds{0.25f};
        if (!current()) co_return;
    }
    // Looked up afresh, since the dialog may have been destroyed during the wait; a new one is
    // then made.
    DialogManagerPanel* panel = Panel();
    if (!panel) {
        engine::Node* holder = DialogHolder.Get();
        engine::Node* original = DialogTemplate.Get();
        // Testing the template for its panel component first lets the copy's panel be used below
        // without a null check.
        if (!holder || !original || !original->GetComponent<DialogManagerPanel>()) {
            engine::Log::Error("DisplayDialogManager: the dialog template or its holder is missing");
            co_return;
        }
        engine::Node& dialog = engine::Engine::Current().Instantiate(*original, *holder);
        _dialogGO = engine::Ref<engine::Node>(dialog);
        panel = dialog.GetComponent<DialogManagerPanel>();
        panel->Init(*this);
    }
    if (engine::Button* button = panel->GetButton()) {
        button->onClick.AddListener([close = std::move(dialogCloseDelegate)] {
            if (close) close();
        });
    }
    co_await engine::NextFrame{};
    if (!current()) co_return;
    if (DialogManagerPanel* shown = Panel()) shown->SetText(text);
}

void DisplayDialogManager::DisableIfNotNull() {
    if (engine::Node* dialog = _dialogGO.Get()) dialog->SetActive(false);
}

DialogManagerPanel* DisplayDialogManager::Panel() const {
    engine::Node* dialog = _dialogGO.Get();
    return dialog ? dialog->GetComponent<DialogManagerPanel>() : nullptr;
}

}  // namespace vellora
