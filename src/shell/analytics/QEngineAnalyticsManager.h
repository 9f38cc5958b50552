#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/analytics/EngineAnalytics.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// Slot ENGINE_ANALYTICS: the engine's own analytics service, which takes the map as it is.
class QEngineAnalyticsManager : public engine::Component, public IAnalyticsManageable {
public:
    explicit QEngineAnalyticsManager(std::shared_ptr<platform::EngineAnalytics> service);

    std::string eventName;  // the last wire name sent

    void Init() override {}
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override;

private:
    std::shared_ptr<platform::EngineAnalytics> service_;
};

}  // namespace vellora
