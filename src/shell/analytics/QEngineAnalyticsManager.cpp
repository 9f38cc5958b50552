/*
 * Turns the event number into its wire name, keeps that in eventName and passes it on with the
 * parameter pointer as received, null included.
 */
#include "shell/analytics/QEngineAnalyticsManager.h"

#include <utility>

#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QEngineAnalyticsManager::QEngineAnalyticsManager(std::shared_ptr<platform::EngineAnalytics> service)
    : service_(std::move(service)) {}

void QEngineAnalyticsManager::SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) {
    eventName = QAnalyticsConstants::GetEventName(static_cast<int>(event));
    service_->CustomEvent(eventName, parameters);
}

}  // namespace vellora
