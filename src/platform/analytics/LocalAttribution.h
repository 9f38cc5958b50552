#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/Attribution.h"

namespace platform {

// Records the calls in the device folder without their tokens. Tests read the full calls from StartedConfigs
// and TrackedEvents.
class LocalAttribution : public Attribution, public engine::Object {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    // Records go to `deviceFolder`/analytics/.
    explicit LocalAttribution(const std::filesystem::path& deviceFolder);

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;

    // Test control.
    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }
    const std::vector<AttributionConfig>& StartedConfigs() const { return configs_; }
    const std::vector<AttributionEvent>& TrackedEvents() const { return events_; }
    // Hands a deferred deep link to the callback of the last start, at the next frame; nothing before a start.
    void DeliverDeferredDeeplink(const std::string& url);

private:
    AnalyticsCallLog log_;
    std::vector<AttributionConfig> configs_;
    std::vector<AttributionEvent> events_;
};

}  // namespace platform
