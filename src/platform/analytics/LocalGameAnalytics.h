/*
 * Declares a recorder that keeps game-analytics calls in a log, which Calls and File let a test
 * read back.
 */
#pragma once
#include <filesystem>
#include <vector>

#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/analytics/GameAnalytics.h"

namespace platform {

// Records the calls in the device folder.
class LocalGameAnalytics : public GameAnalytics {
public:
    static constexpr const char* FileName = "gameanalytics.jsonl";

    // Records go to `deviceFolder`/analytics/.
    explicit LocalGameAnalytics(const std::filesystem::path& deviceFolder);

    void Initialize() override;
    void ResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;

    // Returned by value, so a result already taken does not grow with later calls.
    std::vector<AnalyticsCall> Calls() const { return log_.Calls(); }
    const std::filesystem::path& File() const { return log_.File(); }

private:
    // The only state: no flag tells whether Initialize was called.
    AnalyticsCallLog log_;
};

}  // namespace platform
