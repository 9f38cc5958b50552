#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"
#include "platform/mobile/ConsentDialog.h"
#include "platform/mobile/ConsentDialogReply.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// Where the mobile-services package shows consent dialogs on this machine: in the view the scene layer draws
// (the presenter), which answers through the reply it is given. A showing comes to the presenter one frame
// after Show by default (see Control()); without a presenter it is logged and goes unanswered, as a dialog
// nobody can see would. Tests and the driver may script the answer of the next showings instead.
// Main thread only.
class ConsentDialogs : public engine::ServiceSlot<ConsentDialogs> {
public:
    using Presenter = std::function<void(const ConsentDialogContent& content, const ConsentDialogReply& reply)>;

    // One showing, as the game asked for it.
    struct Showing {
        ConsentDialogContent content;
        bool dismissible = false;
    };

    void Show(const std::shared_ptr<ConsentDialog>& dialog, bool dismissible);
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // --- Test control.
    // The answers of the next showings, in order, each taken by one showing when it is made: the button
    // pressed (or a dismissal) with the toggles that differ from the states the dialog opens at.
    void ScriptCompletion(std::string buttonId, ConsentToggleStates changes = {});
    void ScriptDismissal(ConsentToggleStates changes = {});
    // Every showing, in order.
    const std::vector<Showing>& Shown() const { return shown_; }
    // Records the showings (operation "ShowConsentDialog", arguments: the title and "dismissible" or
    // "not dismissible") and delays, holds or drops them; a failure is logged and answers nothing.
    RequestControl& Control() { return control_; }

private:
    struct Scripted {
        bool dismiss = false;
        std::string buttonId;
        ConsentToggleStates changes;
    };

    Presenter presenter_;
    std::deque<Scripted> scripted_;
    std::vector<Showing> shown_;
    RequestControl control_;
};

}  // namespace platform
