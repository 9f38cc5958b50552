/*
 * Looks up a prepared event by key, keeps a copy in entry and passes it to the analytics
 * controller, if one exists.
 */
#include "shell/analytics/QAnalyticsEventCallHelper.h"

#include "engine/Log.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

void QAnalyticsEventCallHelper::SendEvent(const std::string& key) {
    const AnalyticsEventEntry* found = eventContainer ? eventContainer->GetAnalyticsEventEntry(key) : nullptr;
    if (!found) {
        engine::Log::Warning("[QAnalytics] No analytics event entry under \"" + key + "\"");
        return;
    }
    // An unknown key or a null container has returned above, leaving the earlier entry untouched.
    entry = *found;
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) {
        controller->SendEvent(entry->analyticsEvent, entry->perameter);
    }
}

}  // namespace vellora
