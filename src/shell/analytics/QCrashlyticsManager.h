#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/analytics/AppAnalytics.h"
#include "shell/analytics/IAnalyticsManageable.h"

namespace vellora {

// Slot FIREBASE_CRASHLYTICS: the app-analytics SDK. Nothing is sent until its dependency check has answered
// "available"; events sent before are dropped with a warning, and a failed check leaves it dropping for the run.
class QCrashlyticsManager : public engine::Component, public IAnalyticsManageable {
public:
    explicit QCrashlyticsManager(std::shared_ptr<platform::AppAnalytics> sdk);

    std::string eventName;  // the last wire name sent

    // Starts the dependency check. Its answer may come on another thread; it takes effect on the main thread.
    void Init() override;
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override;

    bool IsDependencyResolved() const { return isDependencyResolved_.load(); }

    // The SDK's typed form of a map, in the map's order: signed integers as 64-bit integers, floats and doubles
    // as doubles, anything else as its text ("120", "True", "MemeV0").
    static std::vector<platform::AppAnalyticsParameter> ToParameters(const AnalyticsParameters& parameters);

private:
    void OnDependencyCheck(platform::DependencyStatus status);

    std::shared_ptr<platform::AppAnalytics> sdk_;
    std::atomic<bool> isDependencyResolved_{false};
};

}  // namespace vellora
