#pragma once
#include <map>
#include <string>

#include "shell/analytics/AnalyticsEventEntry.h"
#include "shell/analytics/RESOURCE_FLOW_TYPE.h"

namespace vellora {

// Prepared events by entry id, for controls that send them (QAnalyticsEventCallHelper).
class QAnalyticsEventContainer {
public:
    std::map<std::string, AnalyticsEventEntry> analyticsEventCall;

    void AddString(const std::string& id, ANALYTICS_EVENTS event, const std::string& name, const std::string& value);
    void AddInt(const std::string& id, ANALYTICS_EVENTS event, const std::string& name, int value);
    void AddFloat(const std::string& id, ANALYTICS_EVENTS event, const std::string& name, float value);
    void AddResourceFlowType(const std::string& id, ANALYTICS_EVENTS event, const std::string& name,
                             RESOURCE_FLOW_TYPE value);
    // Adds (name, value) to the entry under `id`, making the entry when there is none. An entry of another event
    // is left unchanged; a name the entry already holds takes the new value in its place.
    void AddObject(const std::string& id, ANALYTICS_EVENTS event, const std::string& name, AnalyticsValue value);

    // Null when there is no entry under `id`.
    const AnalyticsEventEntry* GetAnalyticsEventEntry(const std::string& id) const;
    bool IsContainKey(const std::string& id) const { return analyticsEventCall.count(id) != 0; }
};

}  // namespace vellora
