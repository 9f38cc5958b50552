/*
 * Records each alert first, then either logs that there is no view or posts it to the presenter.
 */
#include "platform/mobile/NativeAlert.h"

#include "engine/Dispatcher.h"
#include "engine/Log.h"

namespace platform {

void NativeAlert::ShowAlert(const std::string& title, const std::string& message) {
    Alert alert{title, message};
    shown_.push_back(alert);
    if (!presenter_) {
        engine::Log::Warning("The alert \"" + title + "\" has no view to show it in");
        return;
    }
    // The task holds its own copies, so a presenter set later does not take over this alert.
    engine::Dispatcher::Post([presenter = presenter_, alert] { presenter(alert); });
}

}  // namespace platform
