/*
 * Passes an event's wire name to the screen recorder as a custom event and leaves the parameters
 * unused; also asks the recorder to link its recordings to the crash reports.
 */
#include "shell/analytics/QSmartlookAnalyticsManager.h"

#include <utility>

#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QSmartlookAnalyticsManager::QSmartlookAnalyticsManager(std::shared_ptr<platform::ScreenRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void QSmartlookAnalyticsManager::EnableCrashlyticsForSmartlook() { recorder_->EnableCrashReportLink(); }

void QSmartlookAnalyticsManager::SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters*) {
    eventName = QAnalyticsConstants::GetEventName(static_cast<int>(event));
    recorder_->CustomEvent(eventName);
}

}  // namespace vellora
