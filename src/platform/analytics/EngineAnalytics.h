#pragma once
#include <cstdint>
#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace platform {

// The engine's own analytics service.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;

    // `parameters` may be null: an event without a map.
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters* parameters) = 0;

    // Sessions of play on this device, the current one included.
    virtual std::int64_t SessionCount() const = 0;
    // Elapsed time of the current session in milliseconds.
    virtual std::int64_t SessionElapsedMilliseconds() const = 0;
};

}  // namespace platform
