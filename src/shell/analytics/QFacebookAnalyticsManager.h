#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/analytics/FacebookAppEvents.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// Slot FACEBOOK_ANALYTICS: Facebook's app events. The SDK initialises asynchronously; events sent before it is
// initialised are held, with their own copy of the map, and sent in order once it is (after the activation).
class QFacebookAnalyticsManager : public engine::Component, public IAnalyticsManageable {
public:
    explicit QFacebookAnalyticsManager(std::shared_ptr<platform::FacebookAppEvents> sdk);

    std::string eventName;  // the last wire name sent

    // Activates the app at Facebook, initialising the SDK first when needed.
    void Init() override;
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override;

    // The app goes to (true) or returns from (false) the background; a return activates the app again.
    void OnApplicationPause(bool pauseStatus);

    std::size_t HeldEvents() const { return held_.size(); }

private:
    struct HeldEvent {
        std::string name;
        std::optional<AnalyticsParameters> parameters;
    };

    void Activate();
    void OnInitialized();
    void SendHeldEvents();
    void LogAppEvent(const std::string& name, const AnalyticsParameters* parameters);

    std::shared_ptr<platform::FacebookAppEvents> sdk_;
    bool initialising_ = false;
    std::vector<HeldEvent> held_;
};

}  // namespace vellora
