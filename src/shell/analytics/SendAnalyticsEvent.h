#pragma once
#include <optional>
#include <utility>

#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

// Hands `event` to the analytics controller; without one the controller's own error is logged and the event is
// dropped, as analytics never fails for the caller.
inline void SendAnalyticsEvent(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters = std::nullopt) {
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) {
        controller->SendEvent(event, std::move(parameters));
    }
}

}  // namespace vellora
