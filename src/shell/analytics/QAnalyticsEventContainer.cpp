/*
 * Builds up event parameters under a caller-chosen id over several calls, for reading back as one
 * entry. The typed adders only turn their argument into an AnalyticsValue; AddObject alone writes
 * to the map and decides between a new entry, an updated one and a refusal. The first call for an
 * id fixes its event, and later calls must name the same one.
 */
#include "shell/analytics/QAnalyticsEventContainer.h"

#include <utility>

#include "engine/Log.h"

namespace vellora {

void QAnalyticsEventContainer::AddString(const std::string& id, ANALYTICS_EVENTS event, const std::string& name,
                                         const std::string& value) {
    AddObject(id, event, name, value);
}

void QAnalyticsEventContainer::AddInt(const std::string& id, ANALYTICS_EVENTS event, const std::string& name,
                                      int value) {
    // The braces reject a narrowing conversion, so this would not compile where int is wider than
    // 32 bits.
    AddObject(id, event, name, std::int32_t{value});
}

void QAnalyticsEventContainer::AddFloat(const std::string& id, ANALYTICS_EVENTS event, const std::string& name,
                                        float value) {
    AddObject(id, event, name, value);
}

void QAnalyticsEventContainer::AddResourceFlowType(const std::string& id, ANALYTICS_EVENTS event,
                                                   const std::string& name, RESOURCE_FLOW_TYPE value) {
    AddObject(id, event, name, ToAnalyticsValue(value));
}

void QAnalyticsEventContainer::AddObject(const std::string& id, ANALYTICS_EVENTS event, const std::string& name,
                                         AnalyticsValue value) {
    auto found = analyticsEventCall.find(id);
    if (found == analyticsEventCall.end()) {
        engine::Log::Debug("[QAnalytics] Creating new entry!");
        analyticsEventCall[id] = AnalyticsEventEntry{event, AnalyticsParameters{{name, std::move(value)}}};
        return;
    }
    AnalyticsEventEntry& entry = found->second;
    if (entry.analyticsEvent != event) {
        engine::Log::Error("[QAnalytics] Entry exists with different analytics event!");
        return;
    }
    // An entry can exist without parameters, and the loop below dereferences the optional, so an
    // empty list is made first.
    if (!entry.perameter) entry.perameter.emplace();
    engine::Log::Debug("[QAnalytics] Updating existing entry!");
    // A linear search keeps the order of first insertion: adding a=1, b=2, a=3 leaves a=3, b=2.
    for (auto& [existing, held] : *entry.perameter) {
        if (existing == name) {
            held = std::move(value);
            return;
        }
    }
    entry.perameter->emplace_back(name, std::move(value));
}

const AnalyticsEventEntry* QAnalyticsEventContainer::GetAnalyticsEventEntry(const std::string& id) const {
    auto found = analyticsEventCall.find(id);
    // The pointer leads into the map itself. Adding other ids leaves it valid; erasing this entry
    // does not.
    return found == analyticsEventCall.end() ? nullptr : &found->second;
}

}  // namespace vellora
