/*
 * Passes each call straight to the call log, holding no other state, so resource events are
 * recorded whether or not Initialize came first.
 */
#include "platform/analytics/LocalGameAnalytics.h"

namespace platform {

LocalGameAnalytics::LocalGameAnalytics(const std::filesystem::path& deviceFolder)
    : log_(deviceFolder / "analytics" / FileName) {}

void LocalGameAnalytics::Initialize() { log_.Record("Initialize"); }

void LocalGameAnalytics::ResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                       const std::string& itemType, const std::string& itemId) {
    // The flow type is written as its number, so reordering the enumerators would change what the
    // records mean.
    log_.Record("ResourceEvent", {{"flowType", static_cast<int>(flowType)},
                                  {"currency", currency},
                                  {"amount", AnalyticsCallLog::ValueJson(amount)},
                                  {"itemType", itemType},
                                  {"itemId", itemId}});
}

}  // namespace platform
