#pragma once
#include <string>
#include <vector>

#include "shell/analytics/ANALYTICS_SERVICE.h"

namespace vellora {

// Which services receive one event, in the order in which they receive it.
struct QAnalyticsEvent {
    std::string eventName;  // a label for people reading the settings; nothing sends it
    std::vector<ANALYTICS_SERVICE> sendEventTo = {
        ANALYTICS_SERVICE::ENGINE_ANALYTICS, ANALYTICS_SERVICE::FIREBASE_CRASHLYTICS, ANALYTICS_SERVICE::SMARTLOOK,
        ANALYTICS_SERVICE::GAME_ANALYTICS,   ANALYTICS_SERVICE::FACEBOOK_ANALYTICS,
    };
};

}  // namespace vellora
