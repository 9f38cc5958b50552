/*
 * Builds one record per wire name, in the order of the name list, so that a record's position
 * serves as its event number, and looks records up with a bounds check.
 */
#include "shell/analytics/QAnalyticsEventSettings.h"

#include "shell/analytics/QAnalyticsConstants.h"

namespace vellora {

QAnalyticsEventSettings::QAnalyticsEventSettings() {
    for (const std::string& name : QAnalyticsConstants::eventNames()) {
        QAnalyticsEvent record;
        record.eventName = name;
        analyticsEvent.push_back(std::move(record));
    }
}

const QAnalyticsEvent* QAnalyticsEventSettings::GetAnalyticsEvent(int index) const {
    if (index < 0 || index >= QAnalyticsEventCount()) return nullptr;
    return &analyticsEvent[static_cast<std::size_t>(index)];
}

}  // namespace vellora
