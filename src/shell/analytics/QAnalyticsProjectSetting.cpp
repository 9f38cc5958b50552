/*
 * Tells whether a service slot is switched on, from flags held in each object, and reads or writes
 * the player's consent, which lives in the platform settings. The two are independent here:
 * IsServiceActive does not consult the consent.
 */
#include "shell/analytics/QAnalyticsProjectSetting.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

bool QAnalyticsProjectSetting::IsServiceActive(int service) const {
    if (service < 0 || service >= static_cast<int>(activeServices.size())) {
        engine::Log::Error("[QAnalytics]: Array out of bound! check QAnalyticsProjectSetting array!");
        return false;
    }
    return activeServices[static_cast<std::size_t>(service)];
}

void QAnalyticsProjectSetting::DeactivateAllServices() {
    // Overwrites the flags instead of emptying the vector, so later slot lookups stay in range and
    // log no error.
    std::fill(activeServices.begin(), activeServices.end(), false);
}

bool QAnalyticsProjectSetting::UseAnalytics() {
    // A stored number other than 1, such as 2, reads as off.
    return platform::Settings::Current().GetInt(UseAnalyticsKey, 1) == 1;
}

void QAnalyticsProjectSetting::SetUseAnalytics(bool value) {
    if (!platform::Settings::Current().SetInt(UseAnalyticsKey, value ? 1 : 0)) {
        engine::Log::Error(std::string("[QAnalytics]: could not store the analytics consent ") + (value ? "on" : "off"));
    }
}

}  // namespace vellora
