#pragma once
#include <string>
#include <vector>

namespace vellora {

// The wire vocabulary of analytics.
class QAnalyticsConstants {
public:
    // The wire names, one per ANALYTICS_EVENTS value in value order: the value's name in lower case
    // ("total_dayes_played", "feed_tutorial_begin"). Filled once, at first use.
    static const std::vector<std::string>& eventNames();
    // The length of eventNames (78).
    static int NoOfEvents();
    // The wire name of an event value; empty for a number that names no event.
    static const std::string& GetEventName(int event);
};

}  // namespace vellora
