#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsValue.h"

namespace platform {

// One call an analytics service received.
struct AnalyticsCall {
    std::string call;
    nlohmann::ordered_json arguments;  // as written to the file
    std::optional<AnalyticsParameters> parameters;  // the exact values, for calls that take a parameter map
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock
};

// What one analytics service was sent, in order: kept in memory for tests and appended to a file of JSON lines
// ({"frame":…,"time":…,"call":…, arguments…}) so that a person can read what the game reported. Callers never
// pass keys or tokens in the arguments.
class AnalyticsCallLog {
public:
    explicit AnalyticsCallLog(std::filesystem::path file);
    AnalyticsCallLog(const AnalyticsCallLog&) = delete;
    AnalyticsCallLog& operator=(const AnalyticsCallLog&) = delete;

    void Record(const std::string& call, nlohmann::ordered_json arguments = nlohmann::ordered_json::object(),
                std::optional<AnalyticsParameters> parameters = std::nullopt);

    std::vector<AnalyticsCall> Calls() const;
    const std::filesystem::path& File() const { return file_; }

    // A parameter value for a reader: numbers as numbers (a float by its own shortest text, 1.1 and not
    // 1.100000023841858), enumeration values as {"name":…,"number":…}.
    static nlohmann::ordered_json ValueJson(const AnalyticsValue& value);
    // A parameter map as a JSON object of such values.
    static nlohmann::ordered_json ParametersJson(const AnalyticsParameters& parameters);

private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::ofstream out_;
    bool warned_ = false;
    std::vector<AnalyticsCall> calls_;
};

}  // namespace platform
