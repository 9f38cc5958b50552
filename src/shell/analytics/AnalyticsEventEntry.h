#pragma once
#include <optional>

#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// A prepared event: its value and its parameters (none when it has none).
struct AnalyticsEventEntry {
    ANALYTICS_EVENTS analyticsEvent = ANALYTICS_EVENTS::TUTORIAL_BEGIN;
    std::optional<AnalyticsParameters> perameter;
};

}  // namespace vellora
