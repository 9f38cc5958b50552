#pragma once
#include "platform/analytics/AnalyticsValue.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"

namespace vellora {

// An event's parameters, in the order the sender added them: texts mapped to 32- and 64-bit integers,
// unsigned 64-bit integers, floats, booleans, texts or enumeration values.
using AnalyticsParameters = platform::AnalyticsParameters;
using AnalyticsValue = platform::AnalyticsValue;

// The adapter of one analytics service. The controller calls Init once, before any SendEvent.
class IAnalyticsManageable {
public:
    virtual ~IAnalyticsManageable() = default;

    virtual void Init() = 0;
    // `parameters` is null for an event without a map. The map is shared by every service of the event and
    // stays unchanged while the call runs; an adapter that needs it later keeps its own copy.
    virtual void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) = 0;
};

}  // namespace vellora
