#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The answer of the app-analytics SDK's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// One typed parameter of an app-analytics event.
struct AppAnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    bool operator==(const AppAnalyticsParameter&) const = default;
};

// The app-analytics and crash-reporting SDK.
class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;

    // Checks (and fixes) what the SDK needs on the device. The answer comes later, possibly on another thread:
    // the receiver hands it to the main thread itself.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The SDK's default app; taken once the dependencies are available. Returns its name.
    virtual std::string DefaultApp() = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
