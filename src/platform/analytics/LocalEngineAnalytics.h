#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/EngineAnalytics.h"

namespace platform {

// Records events in the device folder. A session is one life of this object: making it counts a session
// (the count is kept in the device folder) and starts the session's time on the engine clock.
class LocalEngineAnalytics : public EngineAnalytics {
public:
    static constexpr const char* FileName = "engine.jsonl";
    static constexpr const char* SessionsFileName = "engine-sessions.txt";

    // Records go to `deviceFolder`/analytics/.
    explicit LocalEngineAnalytics(const std::filesystem::path& deviceFolder);

    void CustomEvent(const std::string& name, const AnalyticsParameters* parameters) override;
    std::int64_t SessionCount() const override { return sessionCount_; }
    std::int64_t SessionElapsedMilliseconds() const override;

    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }

private:
    AnalyticsCallLog log_;
    std::int64_t sessionCount_ = 1;
    std::int64_t sessionStartTicks_ = 0;
};

}  // namespace platform
