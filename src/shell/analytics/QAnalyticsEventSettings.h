#pragma once
#include <vector>

#include "shell/analytics/QAnalyticsEvent.h"

namespace vellora {

// The services of every event, indexed by the ANALYTICS_EVENTS value.
class QAnalyticsEventSettings {
public:
    // One record per event, each labelled with its wire name and sent to the five services with adapters.
    QAnalyticsEventSettings();

    std::vector<QAnalyticsEvent> analyticsEvent;

    int QAnalyticsEventCount() const { return static_cast<int>(analyticsEvent.size()); }
    // Null for an index outside the records.
    const QAnalyticsEvent* GetAnalyticsEvent(int index) const;
};

}  // namespace vellora
