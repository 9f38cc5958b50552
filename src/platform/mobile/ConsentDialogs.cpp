/*
 * Records each showing and submits it to the request control, to be answered from the script queue
 * or else by the presenter. The reply made in Show carries either answer back to the dialog, so
 * both follow the same rules.
 */
#include "platform/mobile/ConsentDialogs.h"

#include <optional>

#include "engine/Log.h"

namespace platform {

void ConsentDialogs::Show(const std::shared_ptr<ConsentDialog>& dialog, bool dismissible) {
    shown_.push_back({dialog->Content(), dismissible});
    std::optional<Scripted> scripted;
    // Taken at the call and not when served, so scripts match showings in call order even if the
    // control delays or drops one.
    if (!scripted_.empty()) {
        scripted = std::move(scripted_.front());
        scripted_.pop_front();
    }
    ConsentDialogReply reply(dialog, dismissible);
    auto serve = [this, content = dialog->Content(), reply, scripted]() -> std::function<void()> {
        if (scripted) {
            ConsentToggleStates states = content.InitialStates();
            // The script lists only differences: with toggles a on and b off, the change b on
            // answers with both on.
            for (const auto& [id, isOn] : scripted->changes) states[id] = isOn;
            return [reply, scripted, states] {
                if (scripted->dismiss) {
                    reply.Dismiss(states);
                } else {
                    reply.Complete(scripted->buttonId, states);
                }
            };
        }
        if (!presenter_) {
            engine::Log::Warning("The consent dialog has no view to show it in; it goes unanswered");
            return nullptr;
        }
        // The presenter is copied into the closure, so a SetPresenter after this point does not
        // affect this showing.
        return [presenter = presenter_, content, reply] { presenter(content, reply); };
    };
    control_.Submit("ShowConsentDialog", {dialog->Content().title, dismissible ? "dismissible" : "not dismissible"},
                    serve, [](const RequestFailure& failure) {
                        engine::Log::Warning("The consent dialog could not be shown: " + failure.message);
                    });
}

void ConsentDialogs::ScriptCompletion(std::string buttonId, ConsentToggleStates changes) {
    scripted_.push_back({false, std::move(buttonId), std::move(changes)});
}

void ConsentDialogs::ScriptDismissal(ConsentToggleStates changes) {
    scripted_.push_back({true, "", std::move(changes)});
}

}  // namespace platform
