#pragma once
#include <vector>

namespace vellora {

// Which analytics services the project uses, and the player's consent to analytics.
class QAnalyticsProjectSetting {
public:
    static constexpr const char* UseAnalyticsKey = "UseAnalytics";

    // One flag per ANALYTICS_SERVICE slot: the five services with adapters on, BRX_ANALYTICS off.
    std::vector<bool> activeServices = {true, true, true, true, true, false};

    // A slot outside the flags logs an error and counts as inactive.
    bool IsServiceActive(int service) const;
    void DeactivateAllServices();

    // The stored consent: 1 on, 0 off, absent on.
    static bool UseAnalytics();
    static void SetUseAnalytics(bool value);
};

}  // namespace vellora
