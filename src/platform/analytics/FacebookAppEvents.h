#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace platform {

// Facebook's app events.
class FacebookAppEvents {
public:
    virtual ~FacebookAppEvents() = default;

    virtual bool IsInitialized() const = 0;
    // Initialises the SDK; `done` runs later on the main thread, once it is initialised.
    virtual void Initialize(std::function<void()> done) = 0;
    // Tells the service the app is in use (at start and on every return from the background).
    virtual void ActivateApp() = 0;
    // `parameters` may be null; the SDK keeps its own copy of them.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParameters* parameters) = 0;
};

}  // namespace platform
